#!/usr/bin/env bash
# The program under kwin_wayland at SCALE (1 unless given; 2 for twice the pixels), nested in
# Xvfb, with its Xwayland. On X11: the frame and the warning box centred, though KWin tells the
# frame only once it has framed the window. Started as a user starts it (DISPLAY and
# WAYLAND_DISPLAY both set): on Wayland, since KWin draws the frame, and drawn at the scale
# (sharp, not stretched by KWin). There: full screen set by a KWin script (as from KWin's
# window menu) is handed back within a second, and KWin then holds the window at its size
# again: neither resizeable nor maximizable, at the form's size; no buffer the program drew is larger
# than the window's own; with the pinned fonts (FONTS, a fontconfig file) its client area on
# screen is the reference in REFERENCES (screenshot.png, or screenshot@2x.png at 2) to the
# pixel; the warning box opens centred on the window and, minimised by KWin, comes back.
# Usage: private-tmp.sh ... -- kwin.sh HALVERN HALVERN_FORM_POINTS WINDOW_MATCHES FONTS
#        REFERENCES [SCALE] (Xwayland takes :0, so /tmp must be private)
set -euo pipefail
halvern=$1 form_points=$2 window_matches=$3 fonts=$4 references=$5 scale=${6:-1}
reference=$references/screenshot.png
[ "$scale" -eq 1 ] || reference=$references/screenshot@${scale}x.png
. "$(dirname "$0")/lib.sh"
read_form_points "$form_points"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY

# KWin's output is 1280 x 800 of its own pixels, SCALE times as many of the screen's.
width=1280 height=800
start_nested_session "$((width * scale))x$((height * scale))"
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
# The installed kwin_wayland carries the file capability cap_sys_resource, which a container's
# bounding set may lack; a copy carries none.
cp /usr/bin/kwin_wayland "$work/kwin_wayland"
socket=kwin-test
kwin_ready() {
    test -S "$XDG_RUNTIME_DIR/$socket" && xwayland_managed
}
start_server kwin kwin_ready "$work/kwin_wayland" --x11-display "$DISPLAY" --width "$width" \
    --height "$height" --scale "$scale" --socket "$socket" --xwayland
export DISPLAY=:0 INPUT_SCALE=$scale

# KWin's view of the Halvern window, from a script run over D-Bus: one line in KWin's log.
script_number=0
kwin_script() {
    script_number=$((script_number + 1))
    local name=halvern-$script_number file=$work/script-$script_number.js id
    cat >"$file"
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$file" string:"$name" | awk '/int32/ { print $2 }')
    [ -n "$id" ] || fail "KWin did not load a script"
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript string:"$name" >/dev/null
}
# The windows titled "Halvern" (KWin numbers a second one "Halvern <2>") that match FILTER (JavaScript over `window`), each as EXPRESSION
# and ";", in $answer.
answer=""
kwin_ask() {
    local number=$((script_number + 1))
    kwin_script <<JS
let found = "";
for (const window of workspace.clientList())
    if (window.caption.startsWith("Halvern") && ($1))
        found += ($2) + ";";
print("answer $number: " + found);
JS
    wait_until 5 grep -q "^js: answer $number: " "$work/kwin.log" || return 1
    answer=$(sed -n "s/^js: answer $number: //p" "$work/kwin.log")
}
# Each matching window's frame, "x y width height;".
frame='window.frameGeometry.x + " " + window.frameGeometry.y + " " + window.frameGeometry.width + " " + window.frameGeometry.height'
state=""
read_state() {
    local number=$((script_number + 1)) # the number kwin_script gives it
    kwin_script <<JS
for (const window of workspace.clientList())
    if (window.caption == "Halvern" && !window.transient)
        print("state $number: fullScreen=" + window.fullScreen + " resizeable=" +
              window.resizeable + " maximizable=" + window.maximizable + " client=" +
              window.bufferGeometry.width + "x" + window.bufferGeometry.height + " most=" +
              window.maxSize.width + "x" + window.maxSize.height);
JS
    wait_until 5 grep -q "^js: state $number: " "$work/kwin.log" || return 1
    state=$(sed -n "s/^js: state $number: //p" "$work/kwin.log")
}

# KWin's Xwayland is at one scale: X11 clients are stretched by KWin.
expect_x11_window_placed "$halvern"

# With the pinned fonts, the window's client area on screen (KWin's output, the screen's
# top-left corner) is its reference; KWin's pointer waits in its corner, away from the window
# KWin centres. The text cursor blinks here (unlike below), and a dump between blinks matches.
start_program "$work/reference.log" env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket \
    FONTCONFIG_FILE="$fonts" "$halvern"
client_known() {
    kwin_ask '!window.transient' 'window.bufferGeometry.x + " " + window.bufferGeometry.y' &&
        [ -n "$answer" ]
}
wait_until 10 client_known || fail "no window on Wayland: $(tail -n 20 "$program_log")"
read -r x y <<<"${answer%;}"
as_user mousemove 0 0
expect_reference_at "$window_matches" "$reference" $((x * scale)) $((y * scale)) "at scale $scale"
stop_program

# As a user starts it.
# No blinking text cursor, so that nothing but the program's answer commits a frame.
printf '[Interface]\ncursor_flash_time=0\n' >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
start_program "$work/halvern.log" env QT_QPA_PLATFORMTHEME=qt6ct WAYLAND_DISPLAY=$socket \
    WAYLAND_DEBUG=client FONTCONFIG_FILE="$fonts" "$halvern"
window_state_read() {
    read_state && [ -n "$state" ]
}
wait_until 10 window_state_read || fail "no window: $(tail -n 20 "$program_log")"
on_wayland || fail "with DISPLAY and WAYLAND_DISPLAY set, under KWin, which draws the frame, the window opened on X11"
form=${form_width}x$form_height
expected="fullScreen=false resizeable=false maximizable=false client=$form most=$form"
[ "$state" = "$expected" ] || fail "on Wayland the window opened as $state"
buffer="$((form_width * scale)) $((form_height * scale))"
wait_until 5 drew_buffer $buffer || fail "at scale $scale the window was not drawn at $buffer pixels: KWin stretches it"

configures() {
    grep -c 'xdg_toplevel@[0-9]*\.configure(' "$program_log" || true
}
before=$(configures)
kwin_script <<JS
for (const window of workspace.clientList())
    if (window.caption == "Halvern")
        window.fullScreen = true;
JS
wait_until 10 test "$(configures)" -gt "$before" ||
    fail "KWin did not ask the window for full screen: $(tail -n 20 "$program_log")"
asked=$(date +%s%N)
until read_state && [ "$state" = "$expected" ]; do
    [ $(($(date +%s%N) - asked)) -lt 1000000000 ] ||
        fail "a second after KWin's full screen, KWin has the window as $state"
done
alive "after KWin's full screen"
expect_no_buffer_larger $buffer "after KWin's full screen"
expect_limits_kept "after KWin's full screen"
# The warning box: Z0 = 0 and a click on Calculate, at the centres of z0_txt and Command2 in
# the client area (KWin takes the pointer in its output's pixels).
click_at() {
    local cx cy
    read -r cx cy <<<"$1"
    as_user mousemove $(((x + cx) * scale)) $(((y + cy) * scale)) sleep 0.1 click 1
}
click_at "$z0_at"
as_user key ctrl+a type 0
click_at "$calculate_at"
box_up() {
    kwin_ask 'window.transient && !window.minimized' '"up"' && [ -n "$answer" ]
}
wait_until 10 box_up || fail "no warning box after Z0 = 0 and a click on Calculate: $(tail -n 5 "$program_log")"
kwin_ask 'window.transient' "$frame"
box_frame=${answer%;}
kwin_ask '!window.transient' "$frame"
centred_on "$box_frame" "${answer%;}" 1 ||
    fail "KWin put the warning box's frame centred at $(centre_text "$box_frame"), the window's at $(centre_text "${answer%;}")"
# The window minimised by KWin with its box up, as from its title bar: KWin minimises the box
# with it. Alt+Tab brings back the box, which KWin cannot be told is modal on Wayland: the
# window must come back with it, not stay minimised behind a box that blocks it.
kwin_script <<JS
for (const window of workspace.clientList())
    if (window.caption == "Halvern")
        window.minimized = true;
JS
both_minimised() {
    kwin_ask 'window.minimized' '"down"' && [ "$answer" = "down;down;" ]
}
wait_until 10 both_minimised || fail "KWin did not minimise the window and its warning box together: $answer"
as_user keydown alt key Tab sleep 0.3 keyup alt
both_back() {
    kwin_ask 'window.minimized' '"down"' && [ -z "$answer" ] && box_up
}
wait_until 10 both_back ||
    fail "after Alt+Tab the window or its warning box is still minimised: $(kwin_ask 'true' 'window.caption + (window.minimized ? " minimised" : " shown")'; echo "$answer")"
alive "after Alt+Tab"

# Minimised by KWin (its title bar's button), which does not tell the program: the box must
# come back, made anew.
surfaces() {
    grep -c 'xdg_wm_base@[0-9]*\.get_xdg_surface(' "$program_log" || true
}
surfaces_before=$(surfaces)
kwin_script <<JS
for (const window of workspace.clientList())
    if (window.caption.startsWith("Halvern") && window.transient)
        window.minimized = true;
JS
box_back() {
    [ "$(surfaces)" -gt "$surfaces_before" ] && box_up
}
wait_until 10 box_back || fail "the warning box, minimised by KWin, did not come back: the window is left blocked"
alive "after KWin minimised the warning box"
as_user key Return
box_closed() {
    kwin_ask 'window.transient' '"up"' && [ -z "$answer" ]
}
wait_until 10 box_closed || fail "Enter did not close the warning box that came back"
alive "after the warning box"

echo "KWin at scale $scale: frame and warning box centred on X11; on Wayland as a user starts it, drawn at the scale, full screen handed back, the size kept"
