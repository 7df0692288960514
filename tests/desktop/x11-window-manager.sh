#!/usr/bin/env bash
# The program under Xvfb with openbox: its frame centred on the screen, the warning box's frame
# centred on the window's, by the program itself (openbox-rc.xml places neither), and requests for full screen and maximised (wmctrl) refused: the
# window stays 682 x 337 in the normal state. Then closed as a user would, exit status 0.
# Usage: x11-window-manager.sh HALVERN
set -euo pipefail
halvern=$1
. "$(dirname "$0")/lib.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

start_test_xvfb 1280x800
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
# HALVERN_TEST_WINDOW_MANAGER runs another one for a check by hand, for example
# "dbus-run-session -- xfwm4 --compositor=off".
if [ -n "${HALVERN_TEST_WINDOW_MANAGER:-}" ]; then
    read -ra window_manager <<<"$HALVERN_TEST_WINDOW_MANAGER"
else
    # openbox falls back on its default configuration, which centres, when the file is missing.
    rc=$(dirname "$0")/openbox-rc.xml
    [ -f "$rc" ] || fail "no $rc"
    window_manager=(openbox --sm-disable --config-file "$rc")
fi
"${window_manager[@]}" >"$work/window-manager.log" 2>&1 &
started+=($!)
window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
wait_until 10 window_manager_running || fail "the window manager did not start: $(cat "$work/window-manager.log")"

# Where openbox would put a window that asks for no place.
xdotool mousemove 0 0
"$halvern" >"$work/halvern.log" 2>&1 &
halvern_pid=$!
started+=($halvern_pid)
alive() {
    kill -0 "$halvern_pid" 2>/dev/null || fail "the program ended $1: $(cat "$work/halvern.log")"
}
wait_until 15 halvern_window_shown || fail "no window: $(cat "$work/halvern.log")"
window=$(halvern_windows)

# "x y width height" of a window's client area on the screen.
client_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# Twice the centre of a window's frame, "x y", from its client area and _NET_FRAME_EXTENTS.
frame_centre_twice() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(client_of "$1")"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)"
    [ -n "$bottom" ] || fail "window $1 has no _NET_FRAME_EXTENTS"
    echo $((2 * (x - left) + w + left + right)) $((2 * (y - top) + h + top + bottom))
}
# True when two centres, each given twice as "x y", are within 3 px of each other.
within_3_px() {
    local ax ay bx by
    read -r ax ay <<<"$1"
    read -r bx by <<<"$2"
    [ $((ax > bx ? ax - bx : bx - ax)) -le 6 ] && [ $((ay > by ? ay - by : by - ay)) -le 6 ]
}
halved() {
    local x y
    read -r x y <<<"$1"
    echo "$((x / 2)).$((x % 2 * 5)),$((y / 2)).$((y % 2 * 5))"
}
read -r area_x area_y area_width area_height <<<"$(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | tr -d , | cut -d' ' -f1-4)"
screen_centre_twice="$((2 * area_x + area_width)) $((2 * area_y + area_height))"

stretched() {
    xprop -id "$window" _NET_WM_STATE | grep -Eq 'FULLSCREEN|MAXIMIZED'
}
normal_at_form_size() {
    ! stretched && [ "$(client_of "$window" | cut -d' ' -f3,4)" = "682 337" ]
}
normal_at_form_size || fail "the window opened at $(client_of "$window"), $(xprop -id "$window" _NET_WM_STATE)"
window_centred() {
    within_3_px "$(frame_centre_twice "$window")" "$screen_centre_twice"
}
# The window manager may still be placing a window as it appears.
expect_window_centred() {
    wait_until 2 window_centred ||
        fail "$1: the window's frame is centred at $(halved "$(frame_centre_twice "$window")"), the screen at $(halved "$screen_centre_twice")"
}
expect_window_centred "on opening"

for request in add,fullscreen add,maximized_vert,maximized_horz add,fullscreen,maximized_vert; do
    wmctrl -i -r "$window" -b "$request"
    sleep 0.3
    wait_until 3 normal_at_form_size ||
        fail "after wmctrl -b $request the window is $(client_of "$window"), $(xprop -id "$window" _NET_WM_STATE)"
    alive "after wmctrl -b $request"
done
expect_window_centred "after the requests"

# Z0 = 0 fails; the centres of z0_txt (720 + 240, 444 + 240 twips, 972 x 288) and of Command2
# (720 + 3000, 1560 + 240, 1212 x 252), in pixels of the client area.
xdotool mousemove --window "$window" 96 55 sleep 0.1 click 1 key ctrl+a type 0
xdotool mousemove --window "$window" 288 128 sleep 0.1 click 1
box=""
box_shown() {
    box=$(halvern_windows | grep -vx "$window" | head -n 1)
    [ -n "$box" ]
}
box_gone() {
    ! box_shown
}
wait_until 10 box_shown || fail "no warning box after Z0 = 0 and a click on Calculate"
box_centred() {
    within_3_px "$(frame_centre_twice "$box")" "$(frame_centre_twice "$window")"
}
wait_until 2 box_centred ||
    fail "the warning box's frame is centred at $(halved "$(frame_centre_twice "$box")"), the window's at $(halved "$(frame_centre_twice "$window")")"
xdotool key Return
wait_until 5 box_gone || fail "Enter did not close the warning box"
alive "after the warning box"

wmctrl -i -c "$window"
status=0
wait "$halvern_pid" || status=$?
[ "$status" -eq 0 ] || fail "closing the window ended the program with status $status: $(cat "$work/halvern.log")"
echo "${HALVERN_TEST_WINDOW_MANAGER:-openbox}: frame and warning box centred, full screen and maximised refused"
