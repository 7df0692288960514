#!/usr/bin/env bash
# The program under Xvfb with a window manager of the test's own
# (halvern_frame_answer_window_manager) that answers the program's frame request after
# ANSWER_AFTER milliseconds with the extents ANSWER ("left right top bottom") and then draws the
# frame DRAWN: late, as a busy machine answers, or wrong, as mutter 43 with 2x title bars
# answers. The window's frame must be centred on the screen all the same, within a pixel, and
# the warning box's on the window's.
# Usage: frame-answers.sh HALVERN HALVERN_FORM_POINTS WINDOW_MANAGER ANSWER_AFTER ANSWER DRAWN
set -euo pipefail
halvern=$1 form_points=$2 window_manager=$3 answer_after=$4 answer=$5 drawn=$6
. "$(dirname "$0")/lib.sh"
read_form_points "$form_points"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

start_test_xvfb 1280x800
start_session_folders
window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
start_server window-manager window_manager_running "$window_manager" "$answer_after" "$answer" "$drawn"

start_program "$work/halvern.log" "$halvern"
wait_until 15 halvern_window_shown || fail "no window: $(cat "$program_log")"
window=$(halvern_windows)
what="with the frame request answered after $answer_after ms with $answer and a frame of $drawn drawn"
expect_window_centred "$window" 1 "$what"
open_warning_box "$window"
expect_box_centred "$window" 1
close_warning_box "$window"
alive "after the warning box"
echo "frame and warning box centred $what"
