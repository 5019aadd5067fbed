#!/usr/bin/env bash
# Screenshots every 50 ms across a login hand-over, on a virtual display with a window manager,
# the login typed as a user would: says for every frame whether a painted window is on screen,
# and keeps the frames (at half size) to look at. Exits with 1 when a frame shows none.
# Uses the stand-in's port: run it where 127.0.0.1:8011 is free, for example
#   unshare -n bash -c 'ip link set lo up; bench/handover-frames.sh'
# Usage: bench/handover-frames.sh [build folder] [folder for the frames]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
frames=$(realpath -m "${2:-$build/handover-frames}")

if [[ -z "${YF_FRAMES_ON_DISPLAY:-}" ]]; then
    # A black root window: where no window is painted, the screen is black.
    YF_FRAMES_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -br" "$0" "$build" "$frames"
fi
# The web engine refuses to start as root with its sandbox on.
if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

source scripts/lib/virtual-display.sh

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
start_window_manager
pids+=("$wm")
"$build/tools/standin/yunfan-standin" >/dev/null &
pids+=($!)
sleep 1
"$build/src/yunfan-client" 2>/dev/null &
pids+=($!)

window_named "登录" >/dev/null
# The login page loaded and the user reading it. The user name field has the focus.
sleep 3
xdotool type --delay 50 demo
xdotool key Tab
xdotool type --delay 50 yunfan2853
rm -rf "$frames"
"$build/bench/bench-frame-watch" 3 "$frames" &
watch=$!
sleep 0.3
xdotool key Return
status=0
wait "$watch" || status=$?
window_named "V2.8" >/dev/null
echo "frames in $frames"
exit "$status"
