#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The display-pass benchmark of this tree beside the same benchmark of
# another revision, in one run: the two programs take turns, `rounds` times
# each, so that a busy moment of the machine falls on both alike. Prints
# each round's medians and, at the end, the median of the rounds for both.
#
# The reference is built in a directory of its own (a git worktree of REV
# under build-reference/, built like build/); give --reference-build DIR to
# use a build that already holds bench/bench_display_pass instead.
#
# Usage: bench/display_pass_beside.sh REV [--rounds N] [--reference-build DIR]
#   e.g. bench/display_pass_beside.sh 5ebf977
set -euo pipefail
cd "$(dirname "$0")/.."

rev=${1:?usage: $0 REV [--rounds N] [--reference-build DIR]}
shift
rounds=5
reference_build=
while [ $# -gt 0 ]; do
    case $1 in
        --rounds) rounds=$2; shift 2 ;;
        --reference-build) reference_build=$2; shift 2 ;;
        *) echo "usage: $0 REV [--rounds N] [--reference-build DIR]" >&2; exit 2 ;;
    esac
done

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAWIRAK_BUILD_TESTS=ON -DZAWIRAK_BUILD_BENCH=ON -DZAWIRAK_BUILD_GUI=ON)
cmake -S . -B build "${options[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target bench_display_pass >/dev/null

if [ -z "$reference_build" ]; then
    tree=build-reference/src
    rm -rf "$tree"
    git worktree prune
    git worktree add --detach "$tree" "$rev" >/dev/null
    reference_build=build-reference/build
    cmake -S "$tree" -B "$reference_build" "${options[@]}" >/dev/null
    cmake --build "$reference_build" -j"$(nproc)" --target bench_display_pass >/dev/null
fi

# The median time of each benchmark of one program, "name microseconds" a line.
medians() {
    QT_QPA_PLATFORM=offscreen "$1" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /_median"$/ && $5 == "us" { gsub(/"/, "", $1); sub(/_median$/, "", $1); printf "%s %.2f\n", $1, $3 }'
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for round in $(seq 1 "$rounds"); do
    medians "$reference_build/bench/bench_display_pass" | sed "s/^/reference /" | tee -a "$results" | sed "s/^/round $round: /"
    medians build/bench/bench_display_pass | sed "s/^/this /" | tee -a "$results" | sed "s/^/round $round: /"
done

echo "== median of $rounds rounds, microseconds per pass (reference: $rev)"
for benchmark in $(awk '{print $2}' "$results" | sort -u); do
    for side in reference this; do
        awk -v s="$side" -v b="$benchmark" '$1 == s && $2 == b { print $3 }' "$results" | sort -n |
            awk -v s="$side" -v b="$benchmark" '{ v[NR] = $1 } END { printf "%-22s %-10s %8.2f\n", b, s, v[int((NR + 1) / 2)] }'
    done
done
