#!/usr/bin/env bash
# Runs inside xvfb-run (see run.sh): a window manager for the title bars, the client, a login
# typed as a user would, a few menu commands, and a screenshot at each step.
set -euo pipefail

shots=screenshots
mkdir -p "$shots"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

"$YF_BUILD/src/yunfan-client" &
client=$!

wait_for_window() {
    for _ in $(seq 1 100); do
        if xdotool search --name "$1" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.2
    done
    echo "no window named '$1' appeared" >&2
    return 1
}

shot() {
    sleep "${2:-2}"
    import -window root "$shots/$1.png"
    echo "saved $shots/$1.png"
}

wait_for_window "登录"
shot login 3

# The user name field has the focus when the login page opens.
xdotool type --delay 50 demo
xdotool key Tab
xdotool type --delay 50 yunfan2853
xdotool key Return

wait_for_window "V2.8"
shot main 3

main=$(xdotool search --name "V2.8" | head -n 1)
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --window "$main" alt+m
shot menu 1
xdotool key Escape Escape

# 关于 is the last item of the system menu.
xdotool key --window "$main" alt+s
sleep 0.5
xdotool key Up Return
wait_for_window "关于"
shot about 2
xdotool key Escape

kill "$client"
wait "$client" 2>/dev/null || true
kill "$wm" 2>/dev/null || true

# Scaled screens: the login window, the main window and the About dialog at scale 1.5 and 2,
# each scale on a virtual display of its own, large enough for the main window.
for scale in 1.5 2; do
    YF_SCALE=$scale xvfb-run -a -s "-screen 0 2200x1700x24" scripts/demo-scaled-on-virtual-display.sh
done
echo "screenshots in $shots/"
