# Shared by the desktop tests (sourced): a private work folder, an Xvfb on a display number
# it picks itself, and the end of everything started, however the test ends.
# HALVERN_TEST_X_DISPLAY (":85") puts the Xvfb on a given display instead.

work=$(mktemp -d "${TMPDIR:-/tmp}/halvern-desktop.XXXXXX")
started=()

stop_all() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 1' INT TERM HUP PIPE

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs COMMAND every 50 ms until it succeeds, for at most SECONDS.
wait_until() {
    local tries=$(($1 * 20))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# Starts Xvfb with one screen of WIDTHxHEIGHT and exports its DISPLAY.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
start_test_xvfb() {
    local status=0
    start_xvfb "$work" "$1" || status=$?
    [ -z "${xvfb_pid:-}" ] || started+=("$xvfb_pid")
    [ "$status" -eq 0 ] || fail "no X server"
}

# The visible top-level X windows titled "Halvern", one id a line.
halvern_windows() {
    xdotool search --onlyvisible --name '^Halvern$' 2>/dev/null || true
}
halvern_window_shown() {
    [ -n "$(halvern_windows)" ]
}

# Starts a D-Bus session bus of the test's own and exports its address.
start_session_bus() {
    dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$work/bus" \
        >"$work/dbus.log" 2>&1 &
    started+=($!)
    wait_until 5 test -s "$work/bus" || fail "no D-Bus session bus: $(cat "$work/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# X11 geometry, for the display in DISPLAY; input goes to INPUT_DISPLAY (a nesting X server
# whose compositor passes it on), or to DISPLAY where that is unset.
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
# Twice the centre of the work area, "x y" (of the whole screen where the window manager names
# no work area).
screen_centre_twice() {
    local x y w h
    read -r x y w h <<<"$(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | tr -d , | cut -d' ' -f1-4)"
    if [ -z "$h" ]; then
        x=0 y=0
        read -r w h <<<"$(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')"
    fi
    echo $((2 * x + w)) $((2 * y + h))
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
window_centred() {
    within_3_px "$(frame_centre_twice "$1")" "$(screen_centre_twice)"
}
# The window manager may still be placing a window as it appears.
expect_window_centred() {
    wait_until 2 window_centred "$1" ||
        fail "$2: the window's frame is centred at $(halved "$(frame_centre_twice "$1")"), the screen at $(halved "$(screen_centre_twice)")"
}
# A click at X Y in WINDOW's client area, after the pointer has rested there a moment.
click_in() {
    local x y _
    read -r x y _ _ <<<"$(client_of "$1")"
    DISPLAY=${INPUT_DISPLAY:-$DISPLAY} xdotool mousemove $((x + $2)) $((y + $3)) sleep 0.1 click 1
}
# Z0 = 0 fails: a warning box, whose frame must be centred on WINDOW's; Enter closes it. The
# centres of z0_txt (720 + 240, 444 + 240 twips, 972 x 288) and of Command2 (720 + 3000,
# 1560 + 240, 1212 x 252), in pixels of the client area.
expect_warning_box_centred() {
    local window=$1 box=""
    click_in "$window" 96 55
    DISPLAY=${INPUT_DISPLAY:-$DISPLAY} xdotool key ctrl+a type 0
    click_in "$window" 288 128
    box_shown() {
        box=$(halvern_windows | grep -vx "$window" | head -n 1)
        [ -n "$box" ]
    }
    wait_until 10 box_shown || fail "no warning box after Z0 = 0 and a click on Calculate"
    box_centred() {
        within_3_px "$(frame_centre_twice "$box")" "$(frame_centre_twice "$window")"
    }
    wait_until 2 box_centred ||
        fail "the warning box's frame is centred at $(halved "$(frame_centre_twice "$box")"), the window's at $(halved "$(frame_centre_twice "$window")")"
    DISPLAY=${INPUT_DISPLAY:-$DISPLAY} xdotool key Return
    wait_until 5 eval '! box_shown' || fail "Enter did not close the warning box"
}

# The program HALVERN on X11 (a compositor's Xwayland): opened at 682 x 337 with its frame
# centred, its warning box centred on it; then stopped.
expect_x11_window_placed() {
    local window pid
    "$1" >"$work/halvern.log" 2>&1 &
    pid=$!
    started+=($pid)
    wait_until 15 halvern_window_shown || fail "no window on X11: $(cat "$work/halvern.log")"
    window=$(halvern_windows)
    [ "$(client_of "$window" | cut -d' ' -f3,4)" = "682 337" ] ||
        fail "on X11 the window opened at $(client_of "$window")"
    expect_window_centred "$window" "on X11"
    expect_warning_box_centred "$window"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# Clicks Qt 6.4's title-bar maximise three times on a Wayland window whose frame is at X,Y and
# FRAME_WIDTH wide: the button is 40 px in from the frame's right edge, 15 px down. INPUT is the
# command that sends the pointer (xdotool, or a wrapper that names the display); the script's
# own alive() checks the program after each click.
click_qt_maximise_three_times() {
    local input=$1 x=$2 y=$3 frame_width=$4 _
    "$input" mousemove "$((width + 32))" 10 sleep 0.1 mousemove "$((width / 2))" "$((height - 10))" sleep 0.1
    for _ in 1 2 3; do
        "$input" mousemove $((x + frame_width - 40)) $((y + 15)) sleep 0.1 click 1
        sleep 0.3
        alive "after a click on the title bar's maximise button"
    done
}
