#!/usr/bin/env bash
# Peak memory of the real program on its main menu, with 50 games, 8 players and 200,000
# results: starts the staged program under Xvfb on such a folder, chooses the first player,
# reads the process's peak resident size (VmHWM) and ends it.
#   bench/mainwindow/peak_memory.sh [build folder]
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/../.." && pwd)/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/mainwindow/startup_bench" --prepare "$work/program" >/dev/null
cp "$build/stage/trellis" "$work/program/trellis"
export QT_QPA_PLATFORM=xcb
# The sound server of the session (scripts/pulse.sh starts one): without it the program stops
# at its no-sound warning.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$1/program/trellis" & pid=$!
    # The window appears once the splash has had its time.
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name "^Trellis$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    # The first player row of the player list, then the main menu.
    xdotool mousemove $((X + 20 + 22 + 200)) $((Y + 80 + 74 + 20)) click 1
    for _ in $(seq 1 50); do sleep 0.1; done
    import -window root "$1/main-menu.png" && cp "$1/main-menu.png" /tmp/peak-memory-main-menu.png
    grep -E "VmHWM|VmRSS" /proc/$pid/status
    kill $pid
' _ "$work"
