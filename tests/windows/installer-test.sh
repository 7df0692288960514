#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine on an X server of its own: installed
# silently into a fresh Wine prefix, the program started from its Start-menu shortcut, its
# window looked at, typed into and clicked, a bad number and its warning box, then a silent
# uninstall that leaves nothing behind.
#   installer-test.sh INSTALLER PROBE PROBE_WINEPATH REFERENCE.png WORK_DIR
# PROBE is desktop_probe.exe, which needs Qt's DLLs from PROBE_WINEPATH (its folders parted by
# "|"); the program itself gets nothing but what the installer gave it.
set -euo pipefail
installer=$1 probe=$2 probe_path=${3//|/;} reference=$4 work=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=../../scripts/wine-prefix.sh
source "$here/../../scripts/wine-prefix.sh"

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset WINEPATH
xvfb_pid=
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
failures=0
check() { # DESCRIPTION COMMAND...
    local description=$1
    shift
    if "$@"; then
        echo "ok: $description"
    else
        echo "FAILED: $description"
        failures=$((failures + 1))
    fi
}

width=1024 height=768
start_xvfb "$work" ${width}x$height
echo "Making a Wine prefix on $DISPLAY"
make_wine_prefix wine wineserver "$work/wineboot.log"
# One desktop of the screen's size on which Wine draws the frames and moves windows as Windows
# does.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d ${width}x$height /f \
    >/dev/null 2>&1

probe() { WINEPATH=$probe_path wine "$probe" "$@" 2>&1 | tr -d '\r'; }
field() { # NAME LINE: the number after NAME in a probe's line
    sed -n "s/.*\\b$1 \\(-\\?[0-9]*\\).*/\\1/p" <<<"$2"
}
registry_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Halvern'
folder="$WINEPREFIX/drive_c/Program Files/Halvern"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Halvern"

echo "Installing $(basename "$installer") with /S"
wine "$installer" /S
wineserver -w
check "the program is installed" test -f "$folder/halvern.exe"
check "the Start menu has its shortcut" test -f "$menu/Halvern.lnk"
# The console program beside it, run from the installed folder as a console would.
cli_row=$(wine "$folder/halvern-cli.exe" elements --z0 50 --f0 1.88 --format csv 2>/dev/null |
          tr -d '\r' | tail -n1)
check "the console program runs from the installed folder" \
    test "$cli_row" = "50,1.88,4.23,1.69,1.27,1.41,2.99,0.70,1.75,1.20,0.53,3.41,0.90,2.00"
entry=$(wine reg query "$registry_key" 2>/dev/null | tr -d '\r' || true)
version=$(sed -n 's/^Halvern-\(.*\)-win64\.exe$/\1/p' <<<"$(basename "$installer")")
check "Apps & features lists it with its version" grep -q "DisplayVersion *REG_SZ *$version\$" \
    <<<"$entry"
check "... its icon" grep -qi 'DisplayIcon *REG_SZ *.*halvern\.exe' <<<"$entry"
check "... and its uninstaller" grep -qi 'UninstallString *REG_SZ *.*Uninstall\.exe' <<<"$entry"

target=$(probe target 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Halvern\Halvern.lnk')
echo "Starting the shortcut's target, $target"
check "the shortcut starts the installed program" \
    test "$target" = 'C:\Program Files\Halvern\halvern.exe'
wine "$target" >"$work/halvern.log" 2>&1 &
program_pid=$!

window=$(probe window Halvern) || { echo "FAILED: the window never opened"; exit 1; }
echo "window: $window"
check "the client area is 682 x 337" test "$(cut -d' ' -f9,10 <<<"$window")" = "682 337"
check "it has no sizing border" test "$(field sizable "$window")" = 0
check "it has no maximise box" test "$(field maximise-box "$window")" = 0
frame_x=$(cut -d' ' -f2 <<<"$window") frame_y=$(cut -d' ' -f3 <<<"$window")
frame_w=$(cut -d' ' -f4 <<<"$window") frame_h=$(cut -d' ' -f5 <<<"$window")
client_x=$(cut -d' ' -f7 <<<"$window") client_y=$(cut -d' ' -f8 <<<"$window")

same_size() { # a window line again, with the client area unchanged and not maximised
    local now
    now=$(probe window Halvern)
    [ "$(cut -d' ' -f9,10 <<<"$now")" = "682 337" ] && [ "$(field zoomed "$now")" = 0 ]
}
# A user's tries: drag the frame's corner, double-click the title bar; a program's: maximise.
xdotool mousemove $((frame_x + frame_w - 2)) $((frame_y + frame_h - 2)) mousedown 1 \
    mousemove $((frame_x + frame_w + 120)) $((frame_y + frame_h + 80)) mouseup 1
sleep 0.5
check "dragging the frame's corner leaves it as it is" same_size
xdotool mousemove $((frame_x + frame_w / 2)) $((client_y - 8)) click --repeat 2 --delay 80 1
sleep 0.5
check "double-clicking the title bar leaves it as it is" same_size
probe maximise Halvern >/dev/null
check "asked to maximise, it stays as it is" same_size

# Into a field, select what it holds, type over it.
type_into() { # X Y TEXT, the field's centre in the client area
    xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1 key ctrl+a type "$3"
}
# Centres of Z0 and F0, and of Circuit Elements' Calculate, in the form's pixels.
z0=(96 55) f0=(96 95) circuit_calculate=(288 128)
type_into "${z0[@]}" 50
type_into "${f0[@]}" 1.88
xdotool mousemove $((client_x + circuit_calculate[0])) $((client_y + circuit_calculate[1])) click 1
check "after Z0 50, F0 1.88 and Calculate the window is its reference" \
    probe compare Halvern "$reference" "$work/window"

type_into "${f0[@]}" 1,88
xdotool mousemove $((client_x + circuit_calculate[0])) $((client_y + circuit_calculate[1])) click 1
box=$(probe box Halvern) || true
echo "box: $box"
check "a bad number opens a warning box over the window, which it disables" \
    test "$(field window-disabled "$box")" = 1
centred() {
    local wx wy ww wh bx by bw bh
    read -r _ wx wy ww wh _ bx by bw bh _ <<<"$box"
    local dx=$(((2 * bx + bw) - (2 * wx + ww))) dy=$(((2 * by + bh) - (2 * wy + wh)))
    [ ${dx#-} -le 6 ] && [ ${dy#-} -le 6 ] # centres within 3 px
}
check "the warning box is centred on the window" centred
xdotool key Return
sleep 0.5
check "Enter closes the box and the window takes input again" \
    test "$(field enabled "$(probe window Halvern)")" = 1
xdotool mousemove $((frame_x + frame_w / 2)) $((client_y - 8)) click 1 key alt+F4
for _ in $(seq 50); do kill -0 $program_pid 2>/dev/null || break; sleep 0.1; done
check "Alt+F4 closes the program" bash -c "! kill -0 $program_pid 2>/dev/null"
wineserver -w

echo "Uninstalling with /S"
wine "$folder/Uninstall.exe" /S
wineserver -w # the uninstaller finishes in a copy of itself
check "the install folder is gone" test ! -e "$folder"
check "the Start menu's folder is gone" test ! -e "$menu"
check "the uninstall registry key is gone" bash -c "! wine reg query '$registry_key' >/dev/null 2>&1"
if [ -e "$folder" ]; then
    echo "left behind:"
    find "$folder" | sed 's/^/  /'
fi

[ $failures -eq 0 ] && echo "installer test: all passed" || echo "installer test: $failures failed"
[ $failures -eq 0 ]
