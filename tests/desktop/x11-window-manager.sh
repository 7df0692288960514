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

stretched() {
    xprop -id "$window" _NET_WM_STATE | grep -Eq 'FULLSCREEN|MAXIMIZED'
}
normal_at_form_size() {
    ! stretched && [ "$(client_of "$window" | cut -d' ' -f3,4)" = "682 337" ]
}
normal_at_form_size || fail "the window opened at $(client_of "$window"), $(xprop -id "$window" _NET_WM_STATE)"
expect_window_centred "$window" "on opening"

for request in add,fullscreen add,maximized_vert,maximized_horz add,fullscreen,maximized_vert; do
    wmctrl -i -r "$window" -b "$request"
    sleep 0.3
    wait_until 3 normal_at_form_size ||
        fail "after wmctrl -b $request the window is $(client_of "$window"), $(xprop -id "$window" _NET_WM_STATE)"
    alive "after wmctrl -b $request"
done
expect_window_centred "$window" "after the requests"

expect_warning_box_centred "$window"
alive "after the warning box"

wmctrl -i -c "$window"
status=0
wait "$halvern_pid" || status=$?
[ "$status" -eq 0 ] || fail "closing the window ended the program with status $status: $(cat "$work/halvern.log")"
echo "${HALVERN_TEST_WINDOW_MANAGER:-openbox}: frame and warning box centred, full screen and maximised refused"
