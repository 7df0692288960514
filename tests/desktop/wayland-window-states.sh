#!/usr/bin/env bash
# The window on Weston nested in Xvfb (pixman renderer), its output at SCALE (1 unless given):
# drawn at the scale and, with the pinned fonts (FONTS, a fontconfig file), its client area on
# screen the reference REFERENCE (a PNG) to the pixel; the title bar's maximise and minimise
# buttons clicked, real keys and a click on Calculate, then the program's own requests for the
# maximised and full-screen states (halvern_wayland_states checks those). Weston takes a
# maximised frame only at the size it gives, so one is drawn there before the state is handed
# back: unlike under mutter and KWin, a buffer larger than the window's is no fault. At scale 1, the choice of platform: X11 where DISPLAY and
# WAYLAND_DISPLAY are both set, Wayland where X11 fails. Last, the warning box asked for the
# states.
# Usage: wayland-window-states.sh HALVERN_WAYLAND_STATES HALVERN_SCREEN_BOX HALVERN
#        HALVERN_BOX_STATES WINDOW_MATCHES FONTS REFERENCE [SCALE]
# HALVERN_TEST_SOCKET_PREFIX starts the compositor's socket name ("halvern-test-").
set -euo pipefail
states_program=$1 screen_box=$2 halvern=$3 box_states=$4 window_matches=$5 fonts=$6 reference=$7
scale=${8:-1}
. "$(dirname "$0")/lib.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Weston's output takes the screen's top-left corner, WIDTH x HEIGHT of its own pixels, SCALE
# times as many of the screen's; the strip beside it lets the pointer leave and enter again,
# which Weston needs to see before it takes clicks.
width=1024 height=768 background=204060
output_width=$((width * scale)) output_height=$((height * scale))
start_test_xvfb "$((output_width + 64))x${output_height}"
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
    --height=$height --scale="$scale" --socket="$socket" --config="$work/weston.ini"
start_program "$work/states.log" env WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    WAYLAND_DEBUG=client FONTCONFIG_FILE="$fonts" "$states_program" "$work"
wait_until 20 test -s "$work/shown" || { alive "before its window was shown"; fail "no window"; }
read -r frame_width frame_height z0_x z0_y calculate_x calculate_y client_x client_y <"$work/shown"
# Found by the window's face (the classic palette's, Qt's title bar too): Weston draws its
# pointer at the output's scale, tall enough at 2 to count as a window on the background.
face=d4d0c8 frame_width=$((frame_width * scale)) frame_height=$((frame_height * scale))
frame() {
    surface_is_the_frame "$screen_box" "=$face" "$output_width" "$output_height" "$frame_width" \
        "$frame_height"
}
wait_until 10 frame || fail "on screen \"$surface\", not the $frame_width x $frame_height frame"
read -r x y _ _ <<<"$surface"
drew_buffer "$frame_width" "$frame_height" ||
    fail "at scale $scale the window was not drawn at $frame_width x $frame_height pixels"
# The pointer, which Weston draws where it last saw it, beside the window on the side with more
# room.
room_right=$((output_width - x - frame_width))
as_user mousemove $((x > room_right ? x / 2 : output_width - room_right / 2)) 10
expect_reference_at "$window_matches" "$reference" $((x + client_x * scale)) \
    $((y + client_y * scale)) "at scale $scale"

click_qt_maximise_three_times "$x" "$y" "$frame_width" "$output_width" "$output_height" \
    "$scale" frame

# Minimise: the window comes back, wherever Weston puts it.
click_qt_minimise "$x" "$y" "$frame_width" "$scale"
alive "after a click on the title bar's minimise button"
wait_until 5 frame || fail "after minimise the window is not back: \"$surface\""
read -r x y _ _ <<<"$surface"

# As a hand would: the pointer rests a moment before each click.
as_user mousemove $((x + z0_x * scale)) $((y + z0_y * scale)) sleep 0.1 click 1
as_user key ctrl+a type 100
as_user mousemove $((x + calculate_x * scale)) $((y + calculate_y * scale)) sleep 0.1 click 1
alive "after typing and a click on Calculate"
touch "$work/clicked"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "$(grep -v '^\[' "$program_log") (exit status $status)"

# The choice of platform is the same at every scale.
if [ "$scale" -eq 1 ]; then
    # Both displays there, QT_QPA_PLATFORM unset: Weston leaves the frame to Qt, so the window
    # opens on X11.
    start_program "$work/halvern.log" env WAYLAND_DISPLAY="$socket" "$halvern"
    wait_until 15 halvern_window_shown || fail "with DISPLAY and WAYLAND_DISPLAY set the window did not open on X11: $(cat "$program_log")"
    stop_program

    # An X server that cannot be reached: the window opens on Wayland instead.
    start_program "$work/halvern.log" env DISPLAY=unix:65000 WAYLAND_DISPLAY="$socket" "$halvern"
    wait_until 15 frame || fail "with X11 unreachable the window did not open on Wayland: \"$surface\" $(cat "$program_log")"
    stop_program
fi
# The warning box asked for the states as Qt's title bar on it asks (halvern_box_states checks
# it back at its size, and the window after it).
run_box_states "$box_states" "$socket"
echo "Weston at scale $scale: drawn at the scale as its reference; maximise, minimise, full screen and input survived, the warning box not lost"
