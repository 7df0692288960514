#!/usr/bin/env bash
# The window on Weston nested in Xvfb (pixman renderer): the title bar's maximise and minimise
# buttons clicked, real keys and a click on Calculate, then the program's own requests for the
# maximised and full-screen states (halvern_wayland_states checks those). Then the choice of
# platform: X11 where DISPLAY and WAYLAND_DISPLAY are both set, Wayland where X11 fails.
# Usage: wayland-window-states.sh HALVERN_WAYLAND_STATES HALVERN_SCREEN_BOX HALVERN
#        HALVERN_BOX_STATES
# HALVERN_TEST_SOCKET_PREFIX starts the compositor's socket name ("halvern-test-").
set -euo pipefail
states_program=$1 screen_box=$2 halvern=$3 box_states=$4
. "$(dirname "$0")/lib.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Weston's output takes the screen's top-left corner; the strip beside it lets the pointer
# leave and enter again, which Weston needs to see before it takes clicks.
width=1024 height=768 background=204060
start_test_xvfb "$((width + 64))x${height}"
start_session_folders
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
weston_ready() {
    test -S "$XDG_RUNTIME_DIR/$socket"
}
start_server weston weston_ready weston --backend=x11-backend.so --use-pixman --width=$width \
    --height=$height --socket="$socket" --config="$work/weston.ini"
start_program "$work/states.log" env WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    WAYLAND_DEBUG=client "$states_program" "$work"
wait_until 20 test -s "$work/shown" || { alive "before its window was shown"; fail "no window"; }
read -r frame_width frame_height z0_x z0_y calculate_x calculate_y <"$work/shown"
frame() {
    surface_is_the_frame "$screen_box" "$background" "$width" "$height" "$frame_width" "$frame_height"
}
wait_until 10 frame || fail "on screen \"$surface\", not the $frame_width x $frame_height frame"
read -r x y _ _ <<<"$surface"

click_qt_maximise_three_times "$x" "$y" "$frame_width" "$width" "$height" 1 frame

# Minimise: the window comes back, wherever Weston puts it.
click_qt_minimise "$x" "$y" "$frame_width"
alive "after a click on the title bar's minimise button"
wait_until 5 frame || fail "after minimise the window is not back: \"$surface\""
read -r x y _ _ <<<"$surface"

# As a hand would: the pointer rests a moment before each click.
as_user mousemove $((x + z0_x)) $((y + z0_y)) sleep 0.1 click 1
as_user key ctrl+a type 100
as_user mousemove $((x + calculate_x)) $((y + calculate_y)) sleep 0.1 click 1
alive "after typing and a click on Calculate"
touch "$work/clicked"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "$(grep -v '^\[' "$program_log") (exit status $status)"

# Both displays there, QT_QPA_PLATFORM unset: Weston leaves the frame to Qt, so the window
# opens on X11.
start_program "$work/halvern.log" env WAYLAND_DISPLAY="$socket" "$halvern"
wait_until 15 halvern_window_shown || fail "with DISPLAY and WAYLAND_DISPLAY set the window did not open on X11: $(cat "$program_log")"
stop_program

# An X server that cannot be reached: the window opens on Wayland instead.
start_program "$work/halvern.log" env DISPLAY=unix:65000 WAYLAND_DISPLAY="$socket" "$halvern"
wait_until 15 frame || fail "with X11 unreachable the window did not open on Wayland: \"$surface\" $(cat "$program_log")"
stop_program
# The warning box asked for the states as Qt's title bar on it asks (halvern_box_states checks
# it back at its size, and the window after it).
run_box_states "$box_states" "$socket"
echo "Weston: maximise, minimise, full screen and input survived, the warning box not lost; X11 taken where both are there"
