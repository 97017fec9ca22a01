#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private PulseAudio daemon for tests. Everything it uses lives in one
# directory: its socket, runtime, state, home and log. It has no hardware,
# no D-Bus and no autospawn.
#
# It serves as a user's server does: no client of its own keeps a source at
# small latency, so each source hands out its sound at its own pace. Two
# kinds of default capture source (the server converts either to whatever a
# client records, u8 mono 11025 Hz for the tuner):
#   monitor  the monitor of a null sink into which a sine generator
#            (module-sine, 44100 Hz) plays. It follows the latency its
#            clients ask for, but may render its first block late and in
#            one piece (up to about 2 s).
#   sine     a sine source (module-sine-source, 44100 Hz), which ignores the
#            latency asked for and hands out two seconds at a time.
# Both play at half of full scale.
#
# Usage:
#   pulse-daemon.sh start DIR [--source monitor|sine] [--tone HZ] [--silent] [--no-source]
#                             [--refuse] [--lifetime SECONDS] [--owner PID]
#       Creates DIR, starts the daemon in the background and waits (at most
#       about 15 s, usually 2 s) until its default source delivers data to a
#       client, which then ends. Prints "PULSE_SERVER=unix:DIR/native" on
#       stdout; export that before connecting. Defaults: --source monitor, a
#       tone of 441 Hz, --lifetime 600 (the daemon ends itself after that
#       many seconds even if nobody stops it). --silent: no tone yet
#       (silence, byte 128 in u8; monitor only). --no-source: the server has
#       no capture source at all. --refuse: the PULSE_SERVER printed is a
#       TCP socket on 127.0.0.1 (a free port) that admits only clients
#       showing the server's cookie (see cookie) and denies others access,
#       as a server does to a client with a wrong cookie. (On its unix
#       socket the server admits every client of its own user, whatever its
#       cookie.)
#       --owner PID: the daemon is stopped (as by stop) within a second of
#       that process ending, so that a test that crashes or is aborted by a
#       sanitizer leaves nothing behind.
#       Exit status 0 when ready, 1 otherwise (the daemon's log then goes to
#       stderr).
#   pulse-daemon.sh server DIR     Prints the PULSE_SERVER value of DIR.
#   pulse-daemon.sh pid DIR        Prints the daemon's process id.
#   pulse-daemon.sh cookie DIR     Prints the path of the cookie the server
#                                  admits clients with.
#   pulse-daemon.sh recordings DIR Prints how many recording streams the
#                                  server's clients have.
#   pulse-daemon.sh tone DIR HZ    Plays a tone of HZ instead of the present
#                                  one (or of silence); recording goes on
#                                  (monitor only).
#   pulse-daemon.sh silence DIR    Stops the tone; the source delivers silence
#                                  (monitor only).
#   pulse-daemon.sh mute DIR       Mutes the default source (silence), tone kept.
#   pulse-daemon.sh unmute DIR     Unmutes it.
#   pulse-daemon.sh suspend DIR    Suspends the default source: it delivers
#                                  nothing until resumed.
#   pulse-daemon.sh unsuspend DIR  Lets it deliver again.
#   pulse-daemon.sh end-recordings DIR
#       Ends every recording stream of the server's clients, as a server
#       that will not let them record does; prints how many it ended.
#   pulse-daemon.sh kill DIR       Kills the daemon with SIGKILL, as a crash
#                                  would; DIR stays (run stop afterwards, or
#                                  start again in the same DIR: a new server
#                                  on the same socket).
#   pulse-daemon.sh hang DIR       Stops the daemon (SIGSTOP): its socket still
#                                  accepts connections, nothing answers.
#   pulse-daemon.sh resume DIR     Lets a hung daemon go on (SIGCONT).
#   pulse-daemon.sh add-source DIR NAME HZ
#                                  A second source, NAME.monitor, playing a
#                                  tone of HZ; the default stays.
#   pulse-daemon.sh default-source DIR NAME
#                                  Makes NAME.monitor the default source
#                                  (NAME "zawirak_sink": the first one).
#   pulse-daemon.sh remove-source DIR NAME
#                                  Removes a source made by add-source.
#   pulse-daemon.sh stop DIR       Ends the daemon (SIGTERM, SIGKILL after
#                                  3 s) and removes DIR.
#                                  Safe to repeat.
#
# Running as root: pulseaudio only warns ("not intended to be run as root")
# when started without --system and serves normally; --system is not used
# because it drops privileges to a "pulse" user and ignores our directories.
#
# ctest fixture example:
#   add_test(NAME pulse_up COMMAND pulse-daemon.sh start /tmp/x --tone 110)
#   add_test(NAME pulse_down COMMAND pulse-daemon.sh stop /tmp/x)
#   set_tests_properties(pulse_up PROPERTIES FIXTURES_SETUP pulse)
#   set_tests_properties(pulse_down PROPERTIES FIXTURES_CLEANUP pulse)
#   set_tests_properties(my_test PROPERTIES FIXTURES_REQUIRED pulse
#                        ENVIRONMENT PULSE_SERVER=unix:/tmp/x/native)
set -euo pipefail

readonly sink=zawirak_sink
readonly sine_source=zawirak_tone

usage() {
    sed -n '/^# Usage:/,/^# Running/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}

[ $# -ge 2 ] || usage
command=$1
dir=$2
shift 2

# The daemon's and its clients' view of the world: nothing outside DIR. An
# array rather than a function, so that a command started with it in the
# background is one process whose id $! gives.
private_env=(env -u PULSE_SERVER -u PULSE_SINK -u PULSE_SOURCE -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS
    HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/run"
    PULSE_RUNTIME_PATH="$dir/run" PULSE_STATE_PATH="$dir/state")

ctl() {
    "${private_env[@]}" pactl --server="unix:$dir/native" "$@"
}

# The server's cookie; its own clients (pactl, parec) find it in their home.
cookie() {
    echo "$dir/home/.config/pulse/cookie"
}

daemon_pid() {
    [ -s "$dir/run/pid" ] && tr -dc '0-9' < "$dir/run/pid"
}

file_size() {
    stat -c %s "$1" 2> /dev/null || echo 0
}

# The module index of the sine generator, if one plays.
tone_module() {
    ctl list short modules | awk '$2 == "module-sine" { print $1 }'
}

play_tone() {
    local old
    old=$(tone_module)
    # The new tone starts before the old one goes, so the sink never idles.
    ctl load-module module-sine sink="$sink" frequency="$1" > /dev/null
    [ -z "$old" ] || ctl unload-module "$old"
}

# A null sink NAME with a tone of HZ, whose monitor is a second source.
add_source() {
    ctl load-module module-null-sink sink_name="$1" rate=44100 channels=1 > /dev/null
    ctl load-module module-sine sink="$1" frequency="$2" > /dev/null
}

remove_source() {
    local module
    for module in $(ctl list short modules | awk -v sink="sink=$1" '$3 == sink { print $1 }'); do
        ctl unload-module "$module"
    done
    module=$(ctl list short modules | awk -v name="sink_name=$1" \
        '$2 == "module-null-sink" && $3 == name { print $1 }')
    [ -z "$module" ] || ctl unload-module "$module"
}

default_source() {
    ctl get-default-source
}

# A monitor is suspended with its sink.
suspend_default_source() {
    local source
    source=$(default_source)
    case $source in
        *.monitor) ctl suspend-sink "${source%.monitor}" "$1" ;;
        *) ctl suspend-source "$source" "$1" ;;
    esac
}

# True once a client recording the default source has received data (at
# most 10 s); the client then ends.
wait_for_data() {
    local probe=$dir/probe.raw pid size
    "${private_env[@]}" parec --server="unix:$dir/native" --raw --format=u8 --rate=11025 --channels=1 \
        < /dev/null > "$probe" 2> /dev/null &
    pid=$!
    for _ in $(seq 100); do
        sleep 0.1
        size=$(file_size "$probe")
        [ "$size" -eq 0 ] || break
    done
    kill -KILL "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    rm -f "$probe"
    [ "$size" -gt 0 ]
}

stop_tone() {
    local old
    old=$(tone_module)
    [ -z "$old" ] || ctl unload-module "$old"
}

fail_start() {
    echo "pulse-daemon.sh: the daemon in $dir did not come up ($1)" >&2
    cat "$dir/daemon.out" "$dir/daemon.log" >&2 2> /dev/null || true
    stop
    exit 1
}

start() {
    local kind=monitor tone=441 silent=0 with_source=1 refuse=0 lifetime=600 owner= server
    while [ $# -gt 0 ]; do
        case $1 in
            --source) kind=$2; shift 2 ;;
            --tone) tone=$2; shift 2 ;;
            --silent) silent=1; shift ;;
            --no-source) with_source=0; shift ;;
            --refuse) refuse=1; shift ;;
            --lifetime) lifetime=$2; shift 2 ;;
            --owner) owner=$2; shift 2 ;;
            *) usage ;;
        esac
    done
    case $kind in monitor | sine) ;; *) usage ;; esac
    [ "$kind" = monitor ] || [ "$silent" -eq 0 ] || usage
    for tool in pulseaudio pactl parec; do
        command -v "$tool" > /dev/null || { echo "pulse-daemon.sh: $tool is not installed" >&2; exit 1; }
    done

    mkdir -p "$dir"
    mkdir -m 700 -p "$dir/run" "$dir/state" "$dir/home/.config/pulse"
    {
        echo "load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1"
        if [ "$with_source" -eq 1 ]; then
            echo "load-module module-null-sink sink_name=$sink rate=44100 channels=1"
            echo "set-default-sink $sink"
            if [ "$kind" = sine ]; then
                echo "load-module module-sine-source source_name=$sine_source rate=44100 frequency=$tone"
                echo "set-default-source $sine_source"
            else
                echo "set-default-source $sink.monitor"
            fi
        fi
    } > "$dir/daemon.pa"

    # No standard stream is left open, so that a caller waiting for this
    # script's output (ctest, a test's popen) is not held by the daemon.
    "${private_env[@]}" timeout -k 5 "$lifetime" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --disallow-exit --use-pid-file=yes --realtime=no --high-priority=no \
        --log-target="file:$dir/daemon.log" --log-level=notice -F "$dir/daemon.pa" \
        < /dev/null > "$dir/daemon.out" 2>&1 &

    local answered=0
    for _ in $(seq 50); do
        if ctl info > /dev/null 2>&1 && [ -n "$(daemon_pid)" ]; then
            answered=1
            break
        fi
        sleep 0.1
    done
    [ "$answered" -eq 1 ] || fail_start "no answer"

    if [ "$with_source" -eq 1 ]; then
        [ "$kind" = sine ] || [ "$silent" -eq 1 ] || play_tone "$tone"
        wait_for_data || fail_start "no data from the default source"
    fi
    server="unix:$dir/native"
    if [ "$refuse" -eq 1 ]; then
        server=$(listen_with_cookie) || fail_start "no free TCP port"
    fi
    if [ -n "$owner" ]; then
        watch_owner "$owner" < /dev/null > /dev/null 2>&1 &
        echo $! > "$dir/watcher.pid"
    fi
    echo "PULSE_SERVER=$server"
}

# A TCP socket on a free port of 127.0.0.1 that asks for the cookie; prints
# its server address.
listen_with_cookie() {
    local port
    for _ in $(seq 20); do
        port=$(shuf -i 20000-60000 -n 1)
        if ctl load-module module-native-protocol-tcp port="$port" listen=127.0.0.1 auth-anonymous=0 \
            auth-cookie="$(cookie)" > /dev/null 2>&1; then
            echo "tcp:127.0.0.1:$port"
            return 0
        fi
    done
    return 1
}

watch_owner() {
    while running "$1" && [ -d "$dir" ]; do
        sleep 0.5
    done
    stop
}

# Whether a process runs; one that has ended but not yet been reaped by its
# new parent (a zombie) does not.
running() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2> /dev/null | cut -c1)
    [ -n "$state" ] && [ "$state" != Z ]
}

# Sends `signal` to the process whose id is in `pidfile` and waits up to
# `tenths` tenths of a second for it to end.
end_process() {
    local pidfile=$1 signal=$2 tenths=$3 pid
    pid=$(tr -dc '0-9' 2> /dev/null < "$pidfile" || true)
    [ -n "$pid" ] || return 0
    kill "-$signal" "$pid" 2> /dev/null || return 0
    for _ in $(seq "$tenths"); do
        running "$pid" || return 0
        sleep 0.05
    done
    return 1
}

stop() {
    # A hung daemon must go on to hear the request to end.
    kill -CONT "$(daemon_pid)" 2> /dev/null || true
    end_process "$dir/run/pid" TERM 60 || end_process "$dir/run/pid" KILL 60 || true
    # The owner's watcher, unless this is the watcher stopping the daemon.
    if [ "$(tr -dc '0-9' 2> /dev/null < "$dir/watcher.pid")" != "$BASHPID" ]; then
        end_process "$dir/watcher.pid" KILL 60 || true
    fi
    # Only ever remove what start created.
    if [ -f "$dir/daemon.pa" ]; then
        rm -rf "$dir"
    fi
}

case $command in
    start) start "$@" ;;
    stop) stop ;;
    server) echo "unix:$dir/native" ;;
    pid) daemon_pid; echo ;;
    cookie) cookie ;;
    recordings) ctl list short source-outputs | wc -l ;;
    kill) end_process "$dir/run/pid" KILL 60 ;;
    tone) [ $# -eq 1 ] || usage; play_tone "$1" ;;
    silence) stop_tone ;;
    hang) kill -STOP "$(daemon_pid)" ;;
    resume) kill -CONT "$(daemon_pid)" ;;
    add-source) [ $# -eq 2 ] || usage; add_source "$1" "$2" ;;
    default-source) [ $# -eq 1 ] || usage; ctl set-default-source "$1.monitor" ;;
    remove-source) [ $# -eq 1 ] || usage; remove_source "$1" ;;
    mute) ctl set-source-mute "$(default_source)" 1 ;;
    unmute) ctl set-source-mute "$(default_source)" 0 ;;
    suspend) suspend_default_source 1 ;;
    unsuspend) suspend_default_source 0 ;;
    end-recordings)
        ended=0
        # pactl has no command for it; the daemon's own command line does.
        for id in $(ctl list short source-outputs | cut -f1); do
            "${private_env[@]}" pacmd kill-source-output "$id" > /dev/null && ended=$((ended + 1))
        done
        echo "$ended" ;;
    *) usage ;;
esac
