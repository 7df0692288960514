#!/usr/bin/env bash
# The window on Weston nested in Xvfb (pixman renderer): the title bar's maximise and minimise
# buttons clicked, real keys and a click on Calculate, then the program's own requests for the
# maximised and full-screen states (halvern_wayland_states checks those). Then the choice of
# platform: X11 where DISPLAY and WAYLAND_DISPLAY are both set, Wayland where X11 fails.
# Usage: wayland-window-states.sh HALVERN_WAYLAND_STATES HALVERN_SCREEN_BOX HALVERN
# HALVERN_TEST_SOCKET_PREFIX starts the compositor's socket name ("halvern-test-").
set -euo pipefail
states_program=$1 screen_box=$2 halvern=$3
. "$(dirname "$0")/lib.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Weston's output takes the screen's top-left corner; the strip beside it lets the pointer
# leave and enter again, which Weston needs to see before it takes clicks.
width=1024 height=768 background=204060
start_test_xvfb "$((width + 64))x${height}"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$work/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff$background
panel-position=none
locking=false
[input-method]
path=
INI
socket=${HALVERN_TEST_SOCKET_PREFIX:-halvern-test-}$$
weston --backend=x11-backend.so --use-pixman --width=$width --height=$height \
    --socket="$socket" --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
started+=($!)
wait_until 10 test -S "$XDG_RUNTIME_DIR/$socket" || fail "Weston did not start: $(cat "$work/weston.log")"
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$states_program" "$work" >"$work/states.log" 2>&1 &
states_pid=$!
started+=($states_pid)
alive() {
    kill -0 "$states_pid" 2>/dev/null || fail "the program ended $1: $(cat "$work/states.log")"
}
wait_until 20 test -s "$work/shown" || { alive "before its window was shown"; fail "no window"; }
read -r frame_width frame_height z0_x z0_y calculate_x calculate_y <"$work/shown"

surface=""
surface_is_the_frame() {
    surface=$("$screen_box" "$background" "$width" "$height")
    [ "$surface" != "" ] && [ "$(cut -d' ' -f3,4 <<<"$surface")" = "$frame_width $frame_height" ]
}
wait_until 10 surface_is_the_frame || fail "on screen \"$surface\", not the $frame_width x $frame_height frame"
read -r x y _ _ <<<"$surface"

click_qt_maximise_three_times xdotool "$x" "$y" "$frame_width"
wait_until 5 surface_is_the_frame || fail "after maximise the surface is \"$surface\""
[ "$(cut -d' ' -f1,2 <<<"$surface")" = "$x $y" ] || fail "after maximise the surface moved to \"$surface\""

# Minimise, 63 px in: the window comes back, wherever Weston puts it.
xdotool mousemove $((x + frame_width - 63)) $((y + 15)) sleep 0.1 click 1
sleep 0.3
alive "after a click on the title bar's minimise button"
wait_until 5 surface_is_the_frame || fail "after minimise the window is not back: \"$surface\""
read -r x y _ _ <<<"$surface"

# As a hand would: the pointer rests a moment before each click.
xdotool mousemove $((x + z0_x)) $((y + z0_y)) sleep 0.1 click 1
xdotool key ctrl+a type 100
xdotool mousemove $((x + calculate_x)) $((y + calculate_y)) sleep 0.1 click 1
sleep 0.2
alive "after typing and a click on Calculate"
touch "$work/clicked"
status=0
wait "$states_pid" || status=$?
[ "$status" -eq 0 ] || fail "$(cat "$work/states.log") (exit status $status)"

# Both displays there, QT_QPA_PLATFORM unset: the window opens on X11.
WAYLAND_DISPLAY=$socket "$halvern" >"$work/halvern.log" 2>&1 &
halvern_pid=$!
started+=($halvern_pid)
wait_until 15 halvern_window_shown || fail "with DISPLAY and WAYLAND_DISPLAY set the window did not open on X11: $(cat "$work/halvern.log")"
kill "$halvern_pid"

# An X server that cannot be reached: the window opens on Wayland instead.
DISPLAY=unix:65000 WAYLAND_DISPLAY=$socket "$halvern" >"$work/halvern.log" 2>&1 &
halvern_pid=$!
started+=($halvern_pid)
wait_until 15 surface_is_the_frame || fail "with X11 unreachable the window did not open on Wayland: \"$surface\" $(cat "$work/halvern.log")"
kill "$halvern_pid"
echo "Weston: maximise, minimise, full screen and input survived; X11 taken where both are there"
