#!/usr/bin/env bash
# Runs inside xvfb-run (see run.sh): a window manager for the title bars, the client, a login
# typed as a user would, a few menu commands, and a screenshot at each step.
set -euo pipefail

source "$(dirname "$0")/lib/virtual-display.sh"

shots=screenshots
mkdir -p "$shots"
start_window_manager

"$YF_BUILD/src/yunfan-client" &
client=$!

shot() {
    sleep "${2:-2}"
    import -window root "$shots/$1.png"
    echo "saved $shots/$1.png"
}

window_named "登录" >/dev/null
shot login 3

# The user name field has the focus when the login page opens.
xdotool type --delay 50 demo
xdotool key Tab
xdotool type --delay 50 yunfan2853
xdotool key Return

main=$(window_named "V2.8")
shot main 3

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --window "$main" alt+m
shot menu 1
xdotool key Escape Escape

# 关于 is the last item of the system menu.
xdotool key --window "$main" alt+s
sleep 0.5
xdotool key Up Return
window_named "关于" >/dev/null
shot about 2
xdotool key Escape

# What a demanding user tries: a drag of the corner below the minimum size (the shot is taken
# with the button still held), a page alert, the context menu, a pop-up over the main window,
# the print preview.
xdotool windowactivate --sync "$main" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$main")"
corner_x=$((X + WIDTH)); corner_y=$((Y + HEIGHT))
xdotool mousemove "$corner_x" "$corner_y"
xdotool mousedown 1
xdotool mousemove $((corner_x + 10)) $((corner_y + 10))
xdotool mousemove $((corner_x - 400)) $((corner_y - 300))
shot drag-below-minimum 1
xdotool mouseup 1

# Into the page (its top left corner, before the first link), then by keyboard as a user
# would: the eighth link of the navigation is 浏览器功能.
xdotool mousemove $((X + 4)) $((Y + 4)) click 1
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Tab Return
sleep 2
# On that page: ten navigation links, then 在新窗口打开短信发送, 弹出窗口, 澜岳科技网站,
# 删除号码, 提交 (an alert).
xdotool mousemove $((X + 4)) $((Y + 4)) click 1
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Return
shot page-alert 2
xdotool key Return

xdotool mousemove $((X + 600)) $((Y + 400)) click 3
shot context-menu 1
xdotool key Escape

xdotool mousemove $((X + 4)) $((Y + 4)) click 1
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Return
shot popup 3
# Out of the way of the next shot.
popup=$(xdotool search --name "弹出窗口" | head -n 1 || true)
if [[ -n "$popup" ]]; then
    xdotool windowminimize "$popup" 2>/dev/null || true
fi

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --window "$main" ctrl+p
shot print-preview 4
xdotool key Escape

# Find in the page, with its count of matches; then a find of the link to the archive, which
# keeps the link focused when the bar closes, so that Return follows it to the archive's own
# sign-in.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --window "$main" ctrl+f
sleep 1
xdotool type --delay 100 "下载"
xdotool key Return
shot find-bar 2
xdotool key ctrl+a
xdotool type --delay 100 "档案"
xdotool key Escape
sleep 0.5
xdotool key Return
shot sign-in 3
xdotool type --delay 50 archive
xdotool key Tab
xdotool type --delay 50 dangan2853
xdotool key Return
shot archive 3

kill "$client"
wait "$client" 2>/dev/null || true
kill "$wm" 2>/dev/null || true

# Scaled screens: the login window, the main window and the About dialog at scale 1.5 and 2,
# each scale on a virtual display of its own, large enough for the main window.
for scale in 1.5 2; do
    YF_SCALE=$scale xvfb-run -a -s "-screen 0 2200x1700x24" scripts/demo-scaled-on-virtual-display.sh
done
echo "screenshots in $shots/"
