#!/usr/bin/env bash
# Runs inside xvfb-run (see demo-on-virtual-display.sh) with YF_SCALE set: the client on a
# screen scaled by YF_SCALE (QT_SCALE_FACTOR), the demo login typed as a user would, and a
# screenshot of the login window, the main window and the About dialog, each with its frame:
# screenshots/<window>-scale<YF_SCALE>.png.
set -euo pipefail

source "$(dirname "$0")/lib/virtual-display.sh"

shots=screenshots
mkdir -p "$shots"
start_window_manager

QT_SCALE_FACTOR=$YF_SCALE "$YF_BUILD/src/yunfan-client" &
client=$!

shot() { # window-id name
    sleep 2
    import -frame -window "$1" "$shots/$2-scale$YF_SCALE.png"
    echo "saved $shots/$2-scale$YF_SCALE.png"
}

login=$(window_named "登录")
sleep 2
shot "$login" login
xdotool type --delay 50 demo
xdotool key Tab
xdotool type --delay 50 yunfan2853
xdotool key Return

main=$(window_named "V2.8")
shot "$main" main

# 关于 is the last item of the system menu.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --window "$main" alt+s
sleep 0.5
xdotool key Up Return
about=$(window_named "关于")
shot "$about" about
xdotool key Escape

kill "$client"
wait "$client" 2>/dev/null || true
kill "$wm" 2>/dev/null || true
