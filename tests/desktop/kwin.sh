#!/usr/bin/env bash
# The program under kwin_wayland nested in Xvfb, with its Xwayland. On X11: the frame and the
# warning box centred, though KWin tells the frame only once it has framed the window. On
# Wayland: full screen set by a KWin script (as from KWin's window menu) is handed back within
# a second, and KWin then holds the window at its size again: neither resizeable nor
# maximizable, 682 x 337.
# Usage: private-tmp.sh ... -- kwin.sh HALVERN (Xwayland takes :0, so /tmp must be private)
set -euo pipefail
halvern=$1
. "$(dirname "$0")/lib.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY

[ ! -e /tmp/.X11-unix/X0 ] || fail "display :0 is taken: run the test through private-tmp.sh"
HALVERN_TEST_X_DISPLAY=:50 start_test_xvfb 1280x800
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
start_session_bus
# The installed kwin_wayland carries the file capability cap_sys_resource, which a container's
# bounding set may lack; a copy carries none.
cp /usr/bin/kwin_wayland "$work/kwin_wayland"
socket=kwin-test
"$work/kwin_wayland" --x11-display "$DISPLAY" --width 1280 --height 800 --socket "$socket" \
    --xwayland >"$work/kwin.log" 2>&1 &
started+=($!)
export INPUT_DISPLAY=$DISPLAY DISPLAY=:0
kwin_ready() {
    test -S "$XDG_RUNTIME_DIR/$socket" && xdpyinfo >/dev/null 2>&1 &&
        xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
wait_until 20 kwin_ready || fail "KWin did not start: $(cat "$work/kwin.log")"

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
    wait_until 1 grep -q "^js: state $number: " "$work/kwin.log" || return 1
    state=$(sed -n "s/^js: state $number: //p" "$work/kwin.log")
}

expect_x11_window_placed "$halvern"

# No blinking text cursor, so that nothing but the program's answer commits a frame.
printf '[Interface]\ncursor_flash_time=0\n' >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
QT_QPA_PLATFORM=wayland QT_QPA_PLATFORMTHEME=qt6ct WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client \
    "$halvern" >"$work/halvern.log" 2>&1 &
halvern_pid=$!
started+=($halvern_pid)
wait_until 10 eval 'read_state && [ -n "$state" ]' || fail "no window on Wayland: $(tail -n 20 "$work/halvern.log")"
expected="fullScreen=false resizeable=false maximizable=false client=682x337 most=682x337"
[ "$state" = "$expected" ] || fail "on Wayland the window opened as $state"

kwin_script <<JS
for (const window of workspace.clientList())
    if (window.caption == "Halvern")
        window.fullScreen = true;
JS
wait_until 2 grep -q 'configure(1280, 800' "$work/halvern.log" ||
    fail "KWin did not ask the window for full screen: $(tail -n 20 "$work/halvern.log")"
asked=$(date +%s%N)
until read_state && [ "$state" = "$expected" ]; do
    [ $(($(date +%s%N) - asked)) -lt 1000000000 ] ||
        fail "a second after KWin's full screen, KWin has the window as $state"
done
kill -0 "$halvern_pid" 2>/dev/null || fail "the program ended: $(tail -n 20 "$work/halvern.log")"
echo "KWin: frame and warning box centred on X11; full screen handed back on Wayland, the size kept"
