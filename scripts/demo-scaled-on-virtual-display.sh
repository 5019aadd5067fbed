#!/usr/bin/env bash
# Runs inside xvfb-run (see demo-on-virtual-display.sh) with YF_SCALE set: the client on a
# screen scaled by YF_SCALE (QT_SCALE_FACTOR), the demo login typed as a user would, and a
# screenshot of the login window, the main window and the About dialog, each with its frame:
# screenshots/<window>-scale<YF_SCALE>.png.
set -euo pipefail

shots=screenshots
mkdir -p "$shots"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

QT_SCALE_FACTOR=$YF_SCALE "$YF_BUILD/src/yunfan-client" &
client=$!

window_named() {
    for _ in $(seq 1 150); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    echo "no window named '$1' appeared" >&2
    return 1
}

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
