#!/usr/bin/env bash
# The program under Xvfb with openbox, at Xft.dpi DPI (96 unless given; 144 and 192 are 1.5x
# and 2x): its frame centred on the screen, the warning box's frame centred on the window's, by
# the program itself (openbox-rc.xml places neither), within a pixel of the ratio; the box
# minimised and not lost; requests for full screen and maximised (wmctrl) refused: the window
# stays at the form's size (times the ratio) in the normal state. With scale-to=TO, Xft/DPI
# then changes to TO over XSETTINGS (xsettingsd, as GNOME's settings daemon changes it): the
# window drawn at the new ratio keeps its frame's centre; moved, and Xft/DPI changed back, it
# keeps its place at its first size. Then closed as a user would, exit
# status 0. With two-monitors instead, two monitors of different sizes side by side: with the
# pointer on each in turn, the window opens centred on that one, its box on it.
# Usage: x11-window-manager.sh HALVERN HALVERN_FORM_POINTS [DPI [scale-to=TO | two-monitors]]
set -euo pipefail
halvern=$1 form_points=$2 dpi=${3:-96} mode=${4:-}
. "$(dirname "$0")/lib.sh"
read_form_points "$form_points"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

size=$(form_size_at "$dpi") tolerance=$(pixel_at "$dpi")
if [ "$mode" = two-monitors ]; then
    # One X screen split in two RandR monitors, which Qt reads as two screens (Xvfb keeps a
    # third for its one output, the whole screen, listed after them).
    start_test_xvfb 3200x1200 "$dpi"
    two_monitors=("0 0 1920 1200" "1920 0 1280 1024")
    xrandr --setmonitor left 1920/508x1200/317+0+0 none >/dev/null &&
        xrandr --setmonitor right 1280/338x1024/270+1920+0 none >/dev/null ||
        fail "xrandr could not make two monitors"
elif [ -n "$mode" ]; then
    # Xft/DPI over XSETTINGS only: Qt takes an Xft.dpi resource before it. Room for the window
    # at twice the pixels.
    start_test_xvfb 2560x1600
else
    start_test_xvfb 1280x800 "$dpi"
fi
start_session_folders
case $mode in scale-to=*)
    scale_to=${mode#scale-to=}
    echo "Xft/DPI $((dpi * 1024))" >"$work/xsettingsd.conf"
    xsettings_ready() {
        grep -q 'Took ownership' "$work/xsettingsd.log"
    }
    start_server xsettingsd xsettings_ready xsettingsd -c "$work/xsettingsd.conf"
    xsettingsd_pid=$! ;;
esac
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
window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
start_server window-manager window_manager_running "${window_manager[@]}"

if [ "$mode" = two-monitors ]; then
    for monitor in "${two_monitors[@]}"; do
        read -r x y w h <<<"$monitor"
        xdotool mousemove $((x + w / 4)) $((y + h / 4))
        expect_opened_on_monitor "$halvern" "$monitor" "$tolerance"
    done
    echo "${HALVERN_TEST_WINDOW_MANAGER:-openbox} with two monitors: the window centred on the one with the pointer, each in turn, its warning box on it"
    exit 0
fi

# Where openbox would put a window that asks for no place.
xdotool mousemove 0 0
start_program "$work/halvern.log" "$halvern"
wait_until 15 halvern_window_shown || fail "no window: $(cat "$program_log")"
window=$(halvern_windows)

stretched() {
    xprop -id "$window" _NET_WM_STATE | grep -Eq 'FULLSCREEN|MAXIMIZED'
}
normal_at_form_size() {
    ! stretched && [ "$(client_of "$window" | cut -d' ' -f3,4)" = "$size" ]
}
normal_at_form_size || fail "at Xft.dpi $dpi the window opened at $(client_of "$window"), not $size, $(xprop -id "$window" _NET_WM_STATE)"
expect_window_centred "$window" "$tolerance" "at Xft.dpi $dpi on opening"

# The window manager takes a window's requests in turn: once a later one shows, the earlier
# ones have been dealt with.
above() {
    xprop -id "$window" _NET_WM_STATE | grep -q ABOVE
}
requests_dealt_with() {
    wmctrl -i -r "$window" -b add,above
    wait_until 5 above || fail "the window manager did not put the window above the others"
    wmctrl -i -r "$window" -b remove,above
    wait_until 5 eval '! above' || fail "the window manager did not put the window back among the others"
}
for request in add,fullscreen add,maximized_vert,maximized_horz add,fullscreen,maximized_vert; do
    wmctrl -i -r "$window" -b "$request"
    requests_dealt_with
    wait_until 3 normal_at_form_size ||
        fail "after wmctrl -b $request the window is $(client_of "$window"), $(xprop -id "$window" _NET_WM_STATE)"
    alive "after wmctrl -b $request"
done
expect_window_centred "$window" "$tolerance" "after the requests"

open_warning_box "$window" "$dpi"
expect_box_centred "$window" "$tolerance"
expect_box_not_lost "$window"
close_warning_box "$window"
alive "after the warning box"

if [ -n "${scale_to:-}" ]; then
    # The ratio changes as the program runs: drawn at the new one, its centre kept.
    echo "Xft/DPI $((scale_to * 1024))" >"$work/xsettingsd.conf"
    kill -HUP "$xsettingsd_pid"
    at_new_size() {
        [ "$(client_of "$window" | cut -d' ' -f3,4)" = "$(form_size_at "$scale_to")" ]
    }
    wait_until 10 at_new_size ||
        fail "after Xft/DPI changed from $dpi to $scale_to the window is $(client_of "$window"), not $(form_size_at "$scale_to")"
    expect_window_centred "$window" "$(pixel_at "$scale_to")" "after Xft/DPI changed from $dpi to $scale_to"
    # Moved by the user, then back to the first ratio: at its size again, where the user put it.
    xdotool windowmove "$window" 100 100
    moved_there() {
        [ "$(client_of "$window" | cut -d' ' -f1,2)" = "$1" ]
    }
    wait_until 5 eval 'moved_there "$(client_of "$window" | cut -d" " -f1,2)" && ! window_centred "$window" 1' ||
        fail "openbox did not move the window"
    moved_to=$(client_of "$window" | cut -d' ' -f1,2)
    echo "Xft/DPI $((dpi * 1024))" >"$work/xsettingsd.conf"
    kill -HUP "$xsettingsd_pid"
    back_at_size() {
        [ "$(client_of "$window" | cut -d' ' -f3,4)" = "$size" ]
    }
    wait_until 10 back_at_size ||
        fail "after Xft/DPI changed back to $dpi the window is $(client_of "$window"), not $size"
    moved_there "$moved_to" ||
        fail "after Xft/DPI changed back to $dpi the window the user moved to $moved_to is at $(client_of "$window")"
    alive "after Xft/DPI changed"
fi

wmctrl -i -c "$window"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "closing the window ended the program with status $status: $(cat "$program_log")"
echo "${HALVERN_TEST_WINDOW_MANAGER:-openbox} at Xft.dpi $dpi: frame and warning box centred, the box not lost, full screen and maximised refused"
