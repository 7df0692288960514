#!/usr/bin/env bash
# The program under mutter nested in Xvfb, with its Xwayland, on a monitor at SCALE (1 unless
# given; at 2 the X11 client reads Xft.dpi 192 and mutter draws 2x title bars, as GNOME's
# settings daemon sets them). Started as a user starts it (DISPLAY and WAYLAND_DISPLAY both
# set): on X11, which mutter does not enlarge. There: the frame and the warning box centred.
# On Wayland, where Qt draws the title bar: the window drawn at the scale and, with the pinned
# fonts (FONTS, a fontconfig file), its client area on screen the reference in REFERENCES
# (screenshot.png, or screenshot@2x.png at 2) to the pixel; its maximise clicked
# three times, and not one frame drawn at the maximised size, the window left where it was;
# its minimise clicked, and the window minimised as GNOME's users expect (not shown anew: the
# dash and Alt+Tab bring it back); the warning box asked for the states and not lost. The
# client's WAYLAND_DEBUG log proves the clicks were requests.
# With two-monitors (at scale 1), two monitors of different sizes side by side: with the
# pointer on each in turn (over an X11 window there, since Xwayland knows the pointer only
# there), the window opens centred on that one, its box on it.
# With framebuffer, mutter's fractional scaling instead (scale-monitor-framebuffer, where SCALE
# may be 1.5): above 1, where mutter would enlarge an X11 window, the program started as a user
# starts it opens on Wayland, drawn at twice its size (reduced by mutter at 1.5); at 1, on X11.
# (Nested, mutter shows its monitor at the logical size then: what the window draws at 2 is
# the rendering test's 2x reference.)
# Usage: private-tmp.sh ... -- mutter.sh HALVERN HALVERN_FORM_POINTS HALVERN_SCREEN_BOX
#        HALVERN_BOX_STATES WINDOW_MATCHES FONTS REFERENCES [SCALE [framebuffer | two-monitors]]
# (Xwayland takes :0, so /tmp must be private)
set -euo pipefail
halvern=$1 form_points=$2 screen_box=$3 box_states=$4 window_matches=$5 fonts=$6 references=$7
scale=${8:-1} mode=${9:-}
reference=$references/screenshot.png
[ "$scale" = 1 ] || reference=$references/screenshot@2x.png
. "$(dirname "$0")/lib.sh"
read_form_points "$form_points"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY

# mutter's output takes the screen's top-left corner; the strip beside it lets the pointer
# leave and enter again.
width=$(awk "BEGIN { print 1280 * $scale }") height=$(awk "BEGIN { print 800 * $scale }")
[ "$mode" != two-monitors ] || width=3200 height=1200
start_nested_session "$((width + 64))x$height"
if [ "$mode" = framebuffer ]; then
    # GNOME's settings, from a keyfile of the session's own.
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
    printf "[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n" \
        >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    export GSETTINGS_BACKEND=keyfile
fi
socket=mutter-test
mutter_ready() {
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
    export XAUTHORITY
    test -S "$XDG_RUNTIME_DIR/$socket" && DISPLAY=:0 xdpyinfo >/dev/null 2>&1
}
monitors=(MUTTER_DEBUG_DUMMY_MODE_SPECS=${width}x$height MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scale)
if [ "$mode" = two-monitors ]; then
    # Two of mutter's dummy monitors, each offering both sizes: its configuration gives the
    # second the smaller one, beside the first.
    monitors=(MUTTER_DEBUG_DUMMY_MODE_SPECS=1920x1200:1280x1024 MUTTER_DEBUG_NUM_DUMMY_MONITORS=2
        MUTTER_DEBUG_DUMMY_MONITOR_SCALES=1,1)
    monitor_config() { # X Y WIDTH HEIGHT NUMBER
        echo "<logicalmonitor><x>$1</x><y>$2</y><scale>1</scale>$([ "$5" = 1 ] && echo '<primary>yes</primary>')"
        echo "<monitor><monitorspec><connector>LVDS$5</connector><vendor>MetaProducts Inc.</vendor>"
        echo "<product>MetaMonitor</product><serial>0xC0FFEE-$5</serial></monitorspec>"
        echo "<mode><width>$3</width><height>$4</height><rate>60.000</rate></mode></monitor></logicalmonitor>"
    }
    {
        echo '<monitors version="2"><configuration>'
        monitor_config 0 0 1920 1200 1
        monitor_config 1920 0 1280 1024 2
        echo '</configuration></monitors>'
    } >"$XDG_CONFIG_HOME/monitors.xml"
fi
start_server mutter mutter_ready env "${monitors[@]}" mutter --nested --wayland \
    --wayland-display "$socket"
export DISPLAY=:0

if [ "$mode" = two-monitors ]; then
    [ "$(monitors | wc -l)" -eq 2 ] || fail "mutter has not made two monitors: $(xrandr --listmonitors)"
    while read -r monitor; do
        read -r x y w h <<<"$monitor"
        # A window of the user's there, and the pointer over it; Xwayland knows the pointer
        # only over its own windows.
        xlogo -geometry "200x200+$((x + w / 4))+$((y + h / 4))" >"$work/xlogo.log" 2>&1 &
        user_window=$!
        stop_at_exit "$user_window"
        user_window_shown() {
            [ -n "$(xdotool search --onlyvisible --class xlogo)" ]
        }
        wait_until 10 user_window_shown || fail "no xlogo window: $(cat "$work/xlogo.log")"
        # mutter may place it itself on the monitor it sees as the current one.
        logo=$(xdotool search --onlyvisible --class xlogo | head -n 1)
        logo_there() {
            local lx ly
            read -r lx ly _ _ <<<"$(client_of "$logo")"
            [ "$lx" -ge "$x" ] && [ "$lx" -lt $((x + w - 200)) ] && [ "$ly" -ge "$y" ] && [ "$ly" -lt $((y + h - 200)) ]
        }
        xdotool windowmove "$logo" $((x + w / 4)) $((y + h / 4))
        wait_until 10 logo_there || fail "mutter did not move xlogo to the monitor $monitor: $(client_of "$logo")"
        pointer_there() {
            local px py
            eval "$(xdotool getmouselocation --shell)"
            px=$X py=$Y
            [ "$px" -ge "$x" ] && [ "$px" -lt $((x + w)) ] && [ "$py" -ge "$y" ] && [ "$py" -lt $((y + h)) ]
        }
        read -r lx ly _ _ <<<"$(client_of "$logo")"
        as_user mousemove $((lx + 100)) $((ly + 100)) sleep 0.1 mousemove_relative 1 1
        wait_until 10 pointer_there || fail "Xwayland does not see the pointer on the monitor $monitor: $(xdotool getmouselocation), xlogo at $(client_of "$(xdotool search --onlyvisible --class xlogo | head -n 1)")"
        # Closed, so that the program's window is the only one: Xwayland keeps the place.
        kill "$user_window"
        wait "$user_window" 2>/dev/null || true
        wait_until 5 eval '! user_window_shown' || fail "xlogo did not close"
        pointer_there || fail "with xlogo closed Xwayland has the pointer at $(xdotool getmouselocation)"
        expect_opened_on_monitor "$halvern" "$monitor" 1
    done <<<"$(monitors)"
    echo "mutter with two monitors: the window centred on the one with the pointer, each in turn, its warning box on it"
    exit 0
fi

# The face of the window (the classic palette's, Qt's title bar too) on mutter's shaded
# background; on Wayland its frame is the form with Qt's title bar and borders.
face=d4d0c8
# As a user starts it: DISPLAY and WAYLAND_DISPLAY set, the pinned fonts.
start_as_user() {
    start_program "$work/halvern.log" env WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client \
        FONTCONFIG_FILE="$fonts" "$halvern"
}
on_x11() {
    halvern_window_shown && ! on_wayland
}
if [ "$mode" = framebuffer ]; then
    start_as_user
    if [ "$scale" = 1 ]; then
        wait_until 15 on_x11 || fail "with mutter's framebuffer scaling at 1, which enlarges no X11 window, the window did not open on X11: $(grep -v '^\[' "$program_log" | tail -n 5)"
        echo "mutter with framebuffer scaling at 1: opened on X11"
        exit 0
    fi
    opened() {
        on_wayland || halvern_window_shown
    }
    wait_until 15 opened || fail "no window: $(grep -v '^\[' "$program_log" | tail -n 5)"
    on_wayland || fail "under mutter's fractional scaling at $scale the window opened on X11, where mutter enlarges its picture $scale times"
    # Drawn at the next whole scale, 2, Qt's title bar and borders included.
    frame_width=$(((form_width + 6) * 2)) frame_height=$(((form_height + 33) * 2))
    wait_until 10 drew_buffer "$frame_width" "$frame_height" ||
        fail "at scale $scale the window was not drawn at $frame_width x $frame_height pixels"
    alive "on Wayland"
    echo "mutter with framebuffer scaling at $scale: opened on Wayland, drawn at twice its size"
    exit 0
fi

# An X11 client at Xft.dpi 192 on a monitor at scale 2, and mutter's title bars at 2x, as
# GNOME's settings daemon sets them (mutter then answers the frame request with a taller frame
# than it draws).
if [ "$scale" != 1 ]; then
    echo "Xft.dpi: 192" | xrdb -merge - || fail "xrdb failed"
    printf 'Gdk/WindowScalingFactor 2\nXft/DPI 196608\n' >"$work/xsettingsd.conf"
    xsettings_ready() {
        grep -q 'Took ownership' "$work/xsettingsd.log"
    }
    start_server xsettingsd xsettings_ready xsettingsd -c "$work/xsettingsd.conf"
fi
# As a user starts it: on X11, where mutter draws the frame.
start_as_user
wait_until 15 on_x11 || fail "under mutter at scale $scale, which enlarges no X11 window, the window did not open on X11: $(grep -v '^\[' "$program_log" | tail -n 5)"
title_bar_drawn() {
    xprop -id "$(halvern_windows)" _NET_FRAME_EXTENTS | grep -q " = 0, 0, $((37 * scale)), 0"
}
wait_until 5 title_bar_drawn || fail "mutter's title bar is not $((37 * scale)) pixels high: $(xprop -id "$(halvern_windows)" _NET_FRAME_EXTENTS)"
stop_program
expect_x11_window_placed "$halvern" $((96 * scale))

start_program "$work/halvern.log" env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
    WAYLAND_DEBUG=client FONTCONFIG_FILE="$fonts" "$halvern"
# The window's face (the classic palette's, Qt's title bar too) on mutter's shaded background;
# the frame is the form with Qt 6.4's borders (3 px) and title bar (30 px).
frame_width=$(((form_width + 6) * scale)) frame_height=$(((form_height + 33) * scale))
frame() {
    surface_is_the_frame "$screen_box" "=$face" "$width" "$height" "$frame_width" "$frame_height"
}
wait_until 15 frame || fail "on Wayland the window on screen is \"$surface\", not $frame_width x $frame_height"
read -r x y _ _ <<<"$surface"
# The client area within Qt's title bar and borders, which are as wide left as right; mutter's
# pointer beside the window on the side with more room.
border=$(((frame_width - form_width * scale) / 2))
room_right=$((width - x - frame_width))
as_user mousemove $((x > room_right ? x / 2 : width - room_right / 2)) 10
expect_reference_at "$window_matches" "$reference" $((x + border)) \
    $((y + frame_height - form_height * scale - border)) "on Wayland at scale $scale"

click_qt_maximise_three_times "$x" "$y" "$frame_width" "$width" "$height" "$scale" frame
[ "$(requests set_maximized)" -le "$clicks_given" ] ||
    fail "$clicks_given clicks on maximise made $(requests set_maximized) requests"
expect_no_buffer_larger "$frame_width" "$frame_height" "after maximise"
expect_limits_kept "after maximise"

# Minimise: the window leaves the screen and stays away, its surface kept.
click_qt_minimise "$x" "$y" "$frame_width" "$scale"
wait_until 3 no_surface "$screen_box" "=$face" "$width" "$height" || fail "after minimise the window is still on screen: \"$surface\""
stays_false 1 eval '! no_surface "$screen_box" "=$face" "$width" "$height"' || fail "after minimise the window came back: \"$surface\""
[ "$(requests destroy)" -eq 0 ] || fail "minimise made the program show its window anew"
alive "after a click on the title bar's minimise button"
stop_program

# The warning box on Wayland, asked for the states by Qt's title bar on it: halvern_box_states
# checks that it comes back at its size and in the normal state, and that the window takes
# input after it. mutter places the box itself, each time it is shown.
windows_shown() {
    find_surface "$screen_box" "=$face" "$width" "$height"
    [ -n "$surface" ]
}
toplevels() {
    grep -c 'xdg_surface@[0-9]*\.get_toplevel(' "$program_log" || true
}
box_up() {
    wait_until 5 windows_shown || fail "the window and its warning box are not on screen"
    toplevels_before=$(toplevels)
}
# mutter keeps a minimised window away, and Wayland has no request that brings it back: the box
# must have been shown anew.
box_back() {
    wait_until 5 windows_shown || fail "after the box's states neither the window nor the box is on screen"
    [ "$(toplevels)" -gt "$toplevels_before" ] ||
        fail "the warning box was minimised and not shown anew: the window is left blocked"
    expect_no_buffer_larger "$frame_width" "$frame_height" "after the box's states"
    expect_limits_kept "after the box's states"
}
# Qt's title-bar minimise on the box: mutter keeps it away, and the box must be shown anew then
# and there, before any other state is asked for.
box_back_from_minimise() {
    [ "$(toplevels)" -gt "$toplevels_before" ] ||
        fail "the warning box was minimised by Qt's title bar and not shown anew: mutter keeps it away, the window left blocked"
}
run_box_states "$box_states" "$socket" box_up box_back box_back_from_minimise

echo "mutter at scale $scale: frame and warning box centred on X11; on Wayland maximise handed back without a stretched frame, minimise kept"
