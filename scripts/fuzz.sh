#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time from a copy of
# its seeds in tests/fuzz/corpus/<target>, so the seeds stay as they are;
# as many targets at a time as there are cores.
# Fails when any target reports a finding: a crash, a broken property, a
# sanitizer report, a timeout, a leak or too much memory. The inputs that
# caused it are kept in build-fuzz/findings/<target>/.
#
#   scripts/fuzz.sh [seconds per target]     (default 30, or $ZAWIRAK_FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${ZAWIRAK_FUZZ_SECONDS:-30}}
build=build-fuzz
targets=(frame_analysis_fuzzer fft_fuzzer capture_ring_fuzzer)

cmake -S . -B "$build" -DZAWIRAK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$build/findings"

# One target from a copy of its seeds; its exit status, log and summary line
# go to $work/<target>.*.
run_target() {
  local target=$1 corpus="$work/$1/corpus" findings="$build/findings/$1"
  mkdir -p "$corpus" "$findings"
  cp tests/fuzz/corpus/"$target"/* "$corpus"/
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$findings/")
  # Room for a whole ring of bytes of its own.
  [ "$target" = frame_analysis_fuzzer ] && options+=(-max_len=9000)
  local status=0
  "$build/tests/fuzz/$target" "${options[@]}" "$corpus" >"$work/$target.log" 2>&1 || status=$?
  echo "$status" >"$work/$target.status"
}

# As many targets at a time as there are cores, each on one.
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n
    running=$((running - 1))
  fi
  echo "== $target, ${seconds} s"
  run_target "$target" &
  running=$((running + 1))
done
wait

failed=()
summary=()
for target in "${targets[@]}"; do
  log="$work/$target.log"
  findings="$build/findings/$target"
  status=$(cat "$work/$target.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  summary+=("$(printf '%-24s %12s executions %8s per second' "$target" "${runs:-?}" "${rate:-?}")")
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "!! $target failed (exit $status); inputs in $findings, rerun one with:"
    echo "   $build/tests/fuzz/$target <input>"
    failed+=("$target")
  else
    rmdir "$findings"
  fi
done

echo "== Fuzzing summary (${seconds} s per target)"
printf '%s\n' "${summary[@]}"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "Findings in: ${failed[*]}"
  exit 1
fi
