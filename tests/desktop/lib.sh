# The desktop tests' harness (sourced), over tests/support/harness.sh (failures, clean-up,
# waits): a private work folder; the X server, the session bus, a compositor and the program
# started one way; where windows and surfaces are on screen. Each test script then says only
# what is particular to its window manager or compositor.
# HALVERN_TEST_X_DISPLAY (":85") puts the Xvfb on a given display instead of a free one.

source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
make_work desktop

# Starts a D-Bus session bus of the test's own and exports its address.
start_session_bus() {
    dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$work/bus" \
        >"$work/dbus.log" 2>&1 &
    stop_at_exit $!
    wait_until 5 test -s "$work/bus" || fail "no D-Bus session bus: $(cat "$work/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# A desktop session's own folders, all in the work folder: XDG_RUNTIME_DIR (the compositor's
# socket), the config, cache and data homes, and HOME itself, so that what the compositors,
# window managers and Mesa keep (openbox's log, KWin's icon cache, shader caches) stays out of
# the real home.
start_session_folders() {
    export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
        XDG_DATA_HOME=$work/data HOME=$work/home
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$HOME"
}

# Runs NAME's COMMAND... in the background, its output in WORK/NAME.log, and waits up to 20 s
# for READY (a command) to hold.
start_server() {
    local name=$1 ready=$2
    shift 2
    "$@" >"$work/$name.log" 2>&1 &
    stop_at_exit $!
    wait_until 20 "$ready" || fail "$name did not start: $(tail -n 30 "$work/$name.log")"
}

# A compositor that brings its own Xwayland on :0, nested in an Xvfb on :50 of SIZE, with a
# session bus and folders of its own: the test must run in a /tmp of its own (private-tmp.sh).
# Afterwards DISPLAY is the Xwayland and INPUT_DISPLAY the Xvfb, where the pointer and keys
# go in (the compositor passes them on) and where the screen is seen.
start_nested_session() {
    [ ! -e /tmp/.X11-unix/X0 ] || fail "display :0 is taken: run the test through private-tmp.sh"
    HALVERN_TEST_X_DISPLAY=:50 start_test_xvfb "$1"
    start_session_folders
    start_session_bus
    export INPUT_DISPLAY=$DISPLAY
}
# The Xwayland of a nested session answers, and its window manager has taken it on.
xwayland_managed() {
    DISPLAY=:0 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# The program: START_PROGRAM LOG COMMAND... runs it in the background with its output in LOG;
# alive WHEN fails the test if it has ended; stop_program ends it.
program_pid="" program_log=""
start_program() {
    program_log=$1
    shift
    "$@" >"$program_log" 2>&1 &
    program_pid=$!
    stop_at_exit "$program_pid"
}
alive() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended $1: $(tail -n 20 "$program_log")"
}
stop_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
}

# Pointer and keys as a user gives them (xdotool's commands), on INPUT_DISPLAY where a nesting
# X server passes them on, else on DISPLAY.
as_user() {
    DISPLAY=${INPUT_DISPLAY:-$DISPLAY} xdotool "$@"
}

# --- X11: windows by id, for the display in DISPLAY

# The visible top-level X windows titled "Halvern", one id a line.
halvern_windows() {
    xdotool search --onlyvisible --name '^Halvern$' 2>/dev/null || true
}
halvern_window_shown() {
    [ -n "$(halvern_windows)" ]
}
# "x y width height" of a window's client area on the screen.
client_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# A window's frame, "x y width height", from its client area and _NET_FRAME_EXTENTS.
frame_of() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(client_of "$1")"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)"
    [ -n "$bottom" ] || fail "window $1 has no _NET_FRAME_EXTENTS"
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
# The work area, "x y width height" (the whole screen where the window manager names none).
work_area() {
    local x y w h
    read -r x y w h <<<"$(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | tr -d , | cut -d' ' -f1-4)"
    if [ -z "$h" ]; then
        x=0 y=0
        read -r w h <<<"$(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')"
    fi
    echo "$x $y $w $h"
}
# A frame's centre within TOLERANCE pixels of the screen's.
window_centred() {
    centred_on "$(frame_of "$1")" "$(work_area)" "$2"
}
# WINDOW's frame centred on the screen within TOLERANCE pixels (the window manager may still
# be placing the window as it appears); WHEN names the moment in the failure.
expect_window_centred() {
    wait_until 10 window_centred "$1" "$2" ||
        fail "$3: the window's frame is centred at $(centre_text "$(frame_of "$1")"), the screen at $(centre_text "$(work_area)")"
}
# The monitors as X11 clients see them (RandR 1.5, as Qt reads them), "x y width height" a
# line.
monitors() {
    xrandr --listmonitors |
        sed -n 's#^ *[0-9]*: [+*]*[^ ]* \([0-9]*\)/[0-9]*x\([0-9]*\)/[0-9]*+\([0-9]*\)+\([0-9]*\).*#\3 \4 \1 \2#p'
}
# The program PROGRAM started with the pointer on MONITOR ("x y width height"), as X11 sees it:
# its frame centred on that monitor within TOLERANCE pixels, and its warning box on the window;
# then stopped.
expect_opened_on_monitor() {
    local program=$1 monitor=$2 tolerance=$3 window
    start_program "$work/halvern.log" "$program"
    wait_until 15 halvern_window_shown || fail "no window: $(cat "$program_log")"
    window=$(halvern_windows)
    wait_until 10 centred_on "$(frame_of "$window")" "$monitor" "$tolerance" ||
        fail "with the pointer on the monitor $monitor the window's frame is centred at $(centre_text "$(frame_of "$window")"), the monitor at $(centre_text "$monitor")"
    open_warning_box "$window"
    expect_box_centred "$window" "$tolerance"
    close_warning_box "$window"
    stop_program
}

# A click at X Y in WINDOW's client area, after the pointer has rested there a moment. A
# compositor at a scale of INPUT_SCALE takes the pointer in its output's pixels, that many
# times its Xwayland's.
click_in() {
    local x y _ s=${INPUT_SCALE:-1}
    read -r x y _ _ <<<"$(client_of "$1")"
    as_user mousemove $(((x + $2) * s)) $(((y + $3) * s)) sleep 0.1 click 1
}
# The program's warning box over WINDOW: another window titled "Halvern".
box=""
box_shown() {
    box=$(halvern_windows | grep -vx "$1" | head -n 1)
    [ -n "$box" ]
}
box_gone() {
    ! box_shown "$1"
}
# Where z0_txt and Command2 stand in the client area at 96 dpi, "x y" each, as the window
# itself says (FORM_POINTS is halvern_form_points).
z0_at="" calculate_at=""
read_form_points() {
    local points
    points=$("$1") || fail "halvern_form_points failed"
    z0_at=$(sed -n 's/^z0_txt //p' <<<"$points")
    calculate_at=$(sed -n 's/^Command2 //p' <<<"$points")
    [ -n "$z0_at" ] && [ -n "$calculate_at" ] || fail "halvern_form_points said \"$points\""
}
# A point "x y" at 96 dpi, at DPI.
at_dpi() {
    local x y
    read -r x y <<<"$1"
    echo $((x * $2 / 96)) $((y * $2 / 96))
}
# Z0 = 0 fails: WINDOW's warning box opens (read_form_points first).
open_warning_box() {
    local window=$1 dpi=${2:-96} _
    # A click or key that a busy machine lost is given again, as a user would.
    for _ in 1 2 3; do
        click_in "$window" $(at_dpi "$z0_at" "$dpi")
        as_user key ctrl+a type 0
        click_in "$window" $(at_dpi "$calculate_at" "$dpi")
        ! wait_until 5 box_shown "$window" || return 0
    done
    fail "no warning box after Z0 = 0 and a click on Calculate, three times"
}
# The warning box's frame centred on WINDOW's within TOLERANCE pixels.
box_centred() {
    centred_on "$(frame_of "$box")" "$(frame_of "$1")" "$2"
}
expect_box_centred() {
    wait_until 10 box_centred "$1" "$2" ||
        fail "the warning box's frame is centred at $(centre_text "$(frame_of "$box")"), the window's at $(centre_text "$(frame_of "$1")")"
}
# The window manager's minimise of the box leaves a live way on: the box comes back on its own,
# or the window has gone with it; then Enter closes the box.
minimised() {
    xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'
}
expect_box_not_lost() {
    local window=$1
    xprop -spy -id "$box" WM_STATE >"$work/box-states" 2>&1 &
    stop_at_exit $!
    wait_until 3 grep -q 'window state' "$work/box-states" || fail "xprop -spy did not start"
    xdotool windowminimize "$box"
    # mutter keeps a modal box on its window and does not minimise it alone.
    wait_until 3 grep -q 'window state: Iconic' "$work/box-states" ||
        echo "the window manager left the warning box as it was on a minimise"
    # Back on its own, or gone with its window (openbox and KWin minimise the window of a modal
    # box with it), to come back with it.
    box_or_window_away() {
        box_shown "$window" || minimised "$window"
    }
    wait_until 10 box_or_window_away || fail "the warning box was minimised, the window left on screen without it"
    if minimised "$window"; then
        xdotool windowactivate "$window" 2>/dev/null || true
        wait_until 10 box_shown "$window" || fail "the window came back without its warning box"
    fi
    minimised "$window" && fail "the warning box came back without the window"
    true
}
close_warning_box() {
    as_user key Return
    wait_until 10 box_gone "$1" || fail "Enter did not close the warning box"
}

# The program PROGRAM on X11 (a compositor's Xwayland) at Xft.dpi DPI (set on the X server):
# opened at the form's size at that ratio with its frame centred, its warning box centred on it,
# minimised and not lost; then stopped.
expect_x11_window_placed() {
    local dpi=${2:-96} window
    start_program "$work/halvern.log" env QT_QPA_PLATFORM=xcb "$1"
    wait_until 15 halvern_window_shown || fail "no window on X11: $(cat "$program_log")"
    window=$(halvern_windows)
    [ "$(client_of "$window" | cut -d' ' -f3,4)" = "$(form_size_at "$dpi")" ] ||
        fail "on X11 at Xft.dpi $dpi the window opened at $(client_of "$window")"
    expect_window_centred "$window" "$(pixel_at "$dpi")" "on X11 at Xft.dpi $dpi"
    open_warning_box "$window" "$dpi"
    expect_box_centred "$window" "$(pixel_at "$dpi")"
    expect_box_not_lost "$window"
    close_warning_box "$window"
    alive "after its warning box on X11"
    stop_program
}

# The window's client area at X Y on INPUT_DISPLAY's screen (else DISPLAY's) is the reference
# REFERENCE to the pixel, within half a minute (WINDOW_MATCHES is window_matches.py); WHEN
# names the moment in the failure. The last screen seen is kept in the work folder.
expect_reference_at() {
    python3 "$1" --area "$3" "$4" "$2" "$work/window.png" \
        xwd -display "${INPUT_DISPLAY:-$DISPLAY}" -root -silent ||
        fail "$5: the window's client area on screen is not its reference"
}

# --- Wayland: surfaces as seen on the nesting X server, requests and buffers from the program's
# WAYLAND_DEBUG=client log

# "x y width height" where COLOUR stands (=RRGGBB) or where the background BACKGROUND does not
# (RRGGBB), in the top-left WIDTH x HEIGHT of INPUT_DISPLAY's screen; empty where nothing.
# SCREEN_BOX is halvern_screen_box.
surface=""
find_surface() {
    surface=$(DISPLAY=${INPUT_DISPLAY:-$DISPLAY} "$1" "$2" "$3" "$4")
}
# That surface is FRAME_WIDTH x FRAME_HEIGHT: SCREEN_BOX COLOUR WIDTH HEIGHT FRAME_WIDTH
# FRAME_HEIGHT.
surface_is_the_frame() {
    find_surface "$1" "$2" "$3" "$4"
    [ -n "$surface" ] && [ "$(cut -d' ' -f3,4 <<<"$surface")" = "$5 $6" ]
}
no_surface() {
    find_surface "$@"
    [ -z "$surface" ]
}
# How many xdg_toplevel requests named REQUEST the program has made.
requests() {
    grep -c "xdg_toplevel@[0-9]*\.$1(" "$program_log" || true
}
# The program's buffers are none larger than WIDTH x HEIGHT (the window's own, in device
# pixels): a stretched state was never drawn.
expect_no_buffer_larger() {
    local w h
    while read -r w h; do
        [ -z "$w" ] || { [ "$w" -le "$1" ] && [ "$h" -le "$2" ]; } ||
            fail "$3: a frame was drawn at $w x $h, larger than the window's $1 x $2"
    done <<<"$(sed -n 's/.*create_buffer(new id wl_buffer@[0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\),.*/\1 \2/p' \
        "$program_log" | sort -u)"
}
# The program never lifted the size limits of its windows (a largest size of 0 x 0 is none): a
# compositor that takes a frame at the window's own size in any state must never be given room
# to stretch it.
expect_limits_kept() {
    ! grep -q 'xdg_toplevel@[0-9]*\.set_max_size(0, 0)' "$program_log" ||
        fail "$1: the program lifted its size limits"
}
# The program drew a buffer of WIDTH x HEIGHT: at twice the pixels it draws at twice the size.
drew_buffer() {
    grep -q "create_buffer(new id wl_buffer@[0-9]*, [0-9]*, $1, $2," "$program_log"
}
# The program is on Wayland: it has made an xdg_toplevel.
on_wayland() {
    grep -q 'xdg_wm_base@[0-9]*\.get_xdg_surface(' "$program_log"
}

# halvern_box_states (PROBE) on the Wayland display SOCKET: its warning box asked for the
# minimised, maximised and full-screen states as Qt's title bar on it asks, its own checks
# passed. BEFORE and AFTER (commands) look at the screen while the box is up, before and after
# the states, AFTER_MINIMISE once the box is back from the minimise, before the others.
run_box_states() {
    local probe=$1 socket=$2 before=${3:-true} after=${4:-true} after_minimise=${5:-true} status=0
    start_program "$work/box-states.log" env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
        WAYLAND_DEBUG=client "$probe" "$work"
    wait_until 20 test -s "$work/box" || { alive "before its warning box"; fail "no warning box"; }
    "$before"
    touch "$work/box-seen"
    wait_until 30 test -e "$work/box-minimised" ||
        { alive "while its box was minimised"; fail "the box never came back from a minimise"; }
    "$after_minimise"
    touch "$work/box-minimised-checked"
    wait_until 90 test -e "$work/box-back" ||
        { alive "while its box was minimised and maximised"; fail "the box never came back"; }
    "$after"
    touch "$work/box-checked"
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "$(grep -v '^\[' "$program_log") (exit status $status)"
}

# Clicks Qt 6.4's title-bar maximise three times on a Wayland window whose frame is at X,Y and
# FRAME_WIDTH wide, at SCALE: the button is 40 px in from the frame's right edge, 15 px down.
# The pointer first leaves the output (OUTPUT_WIDTH x OUTPUT_HEIGHT) and comes back, which
# Weston needs to see before it takes clicks. Each click must reach the program as a request
# (it runs with WAYLAND_DEBUG=client), the program must live on, and before the next click FRAME
# (a command that finds the window's frame on screen) must find it back at X,Y, its maximise
# handed back (mutter moves a maximised window to the corner).
click_qt_maximise_three_times() {
    local x=$1 y=$2 frame_width=$3 output_width=$4 output_height=$5 scale=$6 frame=$7 click
    back_in_place() {
        "$frame" && [ "$(cut -d' ' -f1,2 <<<"$surface")" = "$x $y" ]
    }
    as_user mousemove "$((output_width + 32))" 10 sleep 0.1 \
        mousemove "$((output_width / 2))" "$((output_height - 10))" sleep 0.1
    for click in 1 2 3; do
        click_for_request $((x + frame_width - 40 * scale)) $((y + 15 * scale)) set_maximized "$click"
        alive "after a click on the title bar's maximise button"
        wait_until 10 back_in_place || fail "after maximise the window on screen is \"$surface\", not back at $x $y"
    done
}
# Qt's title-bar minimise, 63 px in: the program's first minimise request.
click_qt_minimise() {
    local x=$1 y=$2 frame_width=$3 scale=${4:-1}
    click_for_request $((x + frame_width - 63 * scale)) $((y + 15 * scale)) set_minimized 1
}
# A click at X Y on a Qt title bar's button, until the program has made COUNT requests named
# REQUEST: a click that a busy program or compositor lost is given again, as a user would.
# CLICKS_GIVEN counts them all, so that a late request is not taken for one too many.
clicks_given=0
click_for_request() {
    local _
    for _ in 1 2 3; do
        clicks_given=$((clicks_given + 1))
        as_user mousemove "$1" "$2" sleep 0.1 click 1
        ! wait_until 5 test "$(requests "$3")" -ge "$4" || return 0
    done
    fail "three clicks at $1,$2 made no $3 request (number $4)"
}
