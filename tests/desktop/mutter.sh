#!/usr/bin/env bash
# The program under mutter nested in Xvfb, with its Xwayland. On X11: the frame and the warning
# box centred. On Wayland, where Qt draws the title bar: its maximise clicked three times, and
# not one frame drawn at the maximised size, the window left where it was; its minimise
# clicked, and the window minimised as GNOME's users expect (not shown anew: the dash and
# Alt+Tab bring it back). The client's WAYLAND_DEBUG log proves the clicks were requests.
# Usage: private-tmp.sh ... -- mutter.sh HALVERN HALVERN_SCREEN_BOX (Xwayland takes :0, so /tmp
# must be private)
set -euo pipefail
halvern=$1 screen_box=$2
. "$(dirname "$0")/lib.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY

[ ! -e /tmp/.X11-unix/X0 ] || fail "display :0 is taken: run the test through private-tmp.sh"
# mutter's output takes the screen's top-left corner; the strip beside it lets the pointer
# leave and enter again.
width=1280 height=800
HALVERN_TEST_X_DISPLAY=:50 start_test_xvfb "$((width + 64))x$height"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_session_bus
socket=mutter-test
MUTTER_DEBUG_DUMMY_MODE_SPECS=${width}x$height mutter --nested --wayland \
    --wayland-display "$socket" >"$work/mutter.log" 2>&1 &
started+=($!)
export INPUT_DISPLAY=$DISPLAY DISPLAY=:0
mutter_ready() {
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
    export XAUTHORITY
    test -S "$XDG_RUNTIME_DIR/$socket" && xdpyinfo >/dev/null 2>&1
}
wait_until 20 mutter_ready || fail "mutter did not start: $(cat "$work/mutter.log")"

expect_x11_window_placed "$halvern"

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client "$halvern" \
    >"$work/halvern.log" 2>&1 &
halvern_pid=$!
started+=($halvern_pid)
alive() {
    kill -0 "$halvern_pid" 2>/dev/null || fail "the program ended $1: $(tail -n 20 "$work/halvern.log")"
}
# The window's face (the classic palette's, Qt's title bar too) on mutter's shaded background;
# the frame is the form with Qt's title bar and borders.
face=d4d0c8 frame_width=688 frame_height=370
surface=""
surface_is_the_frame() {
    surface=$(DISPLAY=$INPUT_DISPLAY "$screen_box" "=$face" "$width" "$height")
    [ "$(cut -d' ' -f3,4 <<<"$surface")" = "$frame_width $frame_height" ]
}
wait_until 15 surface_is_the_frame || fail "on Wayland the window on screen is \"$surface\", not $frame_width x $frame_height"
read -r x y _ _ <<<"$surface"
requests() {
    grep -c "xdg_toplevel@[0-9]*\.$1(" "$work/halvern.log" || true
}
# The sizes of the buffers the program has drawn, one "width height" a line.
buffer_sizes() {
    sed -n 's/.*create_buffer(new id wl_buffer@[0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\),.*/\1 \2/p' \
        "$work/halvern.log" | sort -u
}

input() {
    DISPLAY=$INPUT_DISPLAY xdotool "$@"
}
click_qt_maximise_three_times input "$x" "$y" "$frame_width"
[ "$(requests set_maximized)" -eq 3 ] || fail "3 clicks on maximise made $(requests set_maximized) requests"
wait_until 3 surface_is_the_frame || fail "after maximise the window on screen is \"$surface\""
[ "$(cut -d' ' -f1,2 <<<"$surface")" = "$x $y" ] || fail "after maximise the window moved to \"$surface\""
while read -r w h; do
    [ "$w" -le "$frame_width" ] && [ "$h" -le "$frame_height" ] ||
        fail "a frame was drawn at $w x $h, larger than the window"
done <<<"$(buffer_sizes)"

# Minimise, 63 px in: the window leaves the screen and stays away, its surface kept.
input mousemove $((x + frame_width - 63)) $((y + 15)) sleep 0.1 click 1
wait_until 3 test "$(requests set_minimized)" -eq 1 || fail "a click on minimise made no request"
gone() {
    surface=$(DISPLAY=$INPUT_DISPLAY "$screen_box" "=$face" "$width" "$height")
    [ -z "$surface" ]
}
wait_until 3 gone || fail "after minimise the window is still on screen: \"$surface\""
sleep 0.5
gone || fail "after minimise the window came back: \"$surface\""
[ "$(requests destroy)" -eq 0 ] || fail "minimise made the program show its window anew"
alive "after a click on the title bar's minimise button"
echo "mutter: frame and warning box centred on X11; on Wayland maximise handed back without a stretched frame, minimise kept"
