#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much of one processor core the running tuner takes while it tunes a
# steady tone, measured from the kernel's own accounting (/proc/PID/stat:
# user + system time of the process and its threads).
#
# Everything runs privately: an Xvfb display and a PulseAudio daemon whose
# default source plays the tone (tests/support/pulse-daemon.sh). Zawirak is
# started, tuning is started from its menu, and after a warm-up its CPU time
# is read over the measuring time (the scheduler's run time of each of its
# threads), with each thread's share, how often it woke (its context
# switches) and the process's minor page faults. A second program given on the command
# line (another tuner, e.g. "lingot") is measured the same way right after,
# on the same display and sound server, so the figures sit side by side.
#
# Zawirak is measured twice: tuning, then paused ("Zatrzymaj strojenie":
# the tick stops, the capture goes on in the background).
#
# Usage: bench/cpu_use.sh [--program PATH] [--seconds N] [--tone HZ] [--perf DIR] [-- OTHER PROGRAM ARGS...]
#   --program  the tuner to measure (default: build/app/zawirak)
#   --seconds  the measuring time (default 20), after a 3 s warm-up
#   --tone     the source's tone in Hz (default 110)
#   --perf     also record a call-graph profile of each measuring time with
#              perf, into DIR/tuning.data, DIR/paused.data and DIR/other.data
# Needs: Xvfb, xdotool, pulseaudio, pactl, parec (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/app/zawirak
perf_dir=
seconds=20
tone=110
while [ $# -gt 0 ]; do
    case $1 in
        --program) program=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --tone) tone=$2; shift 2 ;;
        --perf) perf_dir=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "usage: $0 [--program PATH] [--seconds N] [--tone HZ] [--perf DIR] [-- OTHER PROGRAM ARGS...]" >&2
           exit 2 ;;
    esac
done
other=("$@")
[ -x "$program" ] || { echo "cpu_use.sh: $program is not built" >&2; exit 1; }

work=$(mktemp -d /tmp/zawirak-cpu-XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    bash tests/support/pulse-daemon.sh stop "$work/pulse" > /dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done

bash tests/support/pulse-daemon.sh start "$work/pulse" --tone "$tone" --lifetime $((seconds * 3 + 120)) \
    --owner $$ > /dev/null
export PULSE_SERVER="unix:$work/pulse/native"
# The program's own view: no other sound server, no session bus.
unset DBUS_SESSION_BUS_ADDRESS PULSE_SINK PULSE_SOURCE

# Minor page faults of a process so far (memory it touches for the first
# time, or again after giving it back).
minor_faults() {
    awk '{ print $10 }' "/proc/$1/stat"
}

# Each thread of process $1: "tid name nanoseconds switches". The time is
# what the scheduler ran the thread so far (/proc/.../schedstat, user and
# system together, to the nanosecond: the clock ticks of /proc/.../stat
# are 10 ms, too coarse for a tenth of a percent over 20 s); switches
# counts the times the thread was taken off the processor (it slept,
# mostly to wait).
thread_times() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v tid="${task##*/}" 'FNR == 1 && FILENAME ~ /schedstat$/ { ns = $1; next }
            /^Name:/ { name = $2 } /ctxt_switches:/ { n += $2 }
            END { print tid, name, ns, n }' "$task/schedstat" "$task/status" 2> /dev/null || true
    done
}

# Measures process $1 over the measuring time; prints "% of one core" and
# keeps each thread's share and how often it woke in $work/threads. With
# --perf, the measuring time is also profiled into $perf_dir/$2.data.
measure() {
    local pid=$1
    sleep 3
    faults=$(minor_faults "$pid")
    thread_times "$pid" > "$work/threads.before"
    if [ -n "$perf_dir" ]; then
        mkdir -p "$perf_dir"
        perf record -q -g -p "$pid" -o "$perf_dir/$2.data" -- sleep "$seconds" > /dev/null 2>&1
    else
        sleep "$seconds"
    fi
    faults=$(($(minor_faults "$pid") - faults))
    thread_times "$pid" > "$work/threads.after"
    awk -v s="$seconds" 'NR == FNR { t[$1] = $3; n[$1] = $4; next } ($1 in t) {
            printf "    thread %-16s %6.3f %% %6.1f wake-ups a second\n", $2, ($3 - t[$1]) / s / 1e7, ($4 - n[$1]) / s }' \
        "$work/threads.before" "$work/threads.after" > "$work/threads"
    awk -v f="$faults" -v s="$seconds" 'BEGIN { printf "    %.1f minor page faults a second\n", f / s }' \
        >> "$work/threads"
    awk -v s="$seconds" 'NR == FNR { t[$1] = $3; next } ($1 in t) { d += $3 - t[$1] } END { printf "%.3f", d / s / 1e7 }' \
        "$work/threads.before" "$work/threads.after"
}

# Zawirak: start tuning from the menu bar ("Strojenie", then its first
# item "Rozpocznij strojenie"), with two clicks.
"$program" > "$work/zawirak.log" 2>&1 &
zawirak=$!
pids+=("$zawirak")
window=$(xdotool search --sync --onlyvisible --pid "$zawirak" 2> /dev/null | head -1)
sleep 1
xdotool windowfocus --sync "$window" 2> /dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
# The bar's first entry lies right of the system-menu icon at its left end.
xdotool mousemove $((X + 45)) $((Y + 10)) click 1
sleep 0.5
xdotool mousemove $((X + 60)) $((Y + 32)) click 1
# Tuning runs once the program records from the server.
recording=0
for _ in $(seq 50); do
    if pactl list source-outputs 2> /dev/null | grep -q 'application.name = "Zawirak"'; then recording=1; break; fi
    sleep 0.1
done
[ "$recording" -eq 1 ] || { echo "cpu_use.sh: could not start tuning from the menu" >&2; exit 1; }
zawirak_cpu=$(measure "$zawirak" tuning)
printf '%-40s %6s %% of one core over %s s (tone %s Hz)\n' "$(basename "$program") (tuning, 16384 points)" \
    "$zawirak_cpu" "$seconds" "$tone"
cat "$work/threads"

# Paused: F10 opens "Strojenie", its second item is "Zatrzymaj strojenie".
xdotool windowfocus --sync "$window" 2> /dev/null || true
xdotool key --window "$window" F10
sleep 0.5
xdotool key Down Down Return
zawirak_cpu=$(measure "$zawirak" paused)
printf '%-40s %6s %% of one core over %s s\n' "$(basename "$program") (paused, capture running)" \
    "$zawirak_cpu" "$seconds"
cat "$work/threads"
kill "$zawirak" 2> /dev/null || true

if [ ${#other[@]} -gt 0 ]; then
    "${other[@]}" > "$work/other.log" 2>&1 &
    other_pid=$!
    pids+=("$other_pid")
    sleep 2
    pactl list source-outputs 2> /dev/null | grep -q "application.process.id = \"$other_pid\"" ||
        echo "cpu_use.sh: note: ${other[0]} does not record from the private server" >&2
    other_cpu=$(measure "$other_pid" other)
    printf '%-40s %6s %% of one core over %s s (tone %s Hz)\n' "$(basename "${other[0]}")" "$other_cpu" \
        "$seconds" "$tone"
fi
