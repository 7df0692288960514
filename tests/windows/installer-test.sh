#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine on an X server of its own, in a fresh Wine
# prefix. Two runs:
#   use       installed silently; its Apps & features entry read with its types; the program
#             started from its Start-menu shortcut, its frame centred, its window looked at, typed
#             into and clicked, a bad number and its warning box; uninstalled silently, leaving
#             nothing behind.
#   upgrade   installed silently and started; then, while it runs, the installer and the
#             uninstaller, silent and on their pages, must change nothing; closed, the installer
#             goes on over itself, driven by the keyboard, its pages against their pictures, and
#             runs Halvern from its finish page; at 144 dpi the frame is centred too.
#   installer-test.sh RUN INSTALLER PROBE PROBE_WINEPATH WINDOW.png PAGES WORK_DIR
# PROBE is desktop_probe.exe, which needs Qt's DLLs from PROBE_WINEPATH (its folders parted by
# "|"); the program itself gets nothing but what the installer gave it. WINDOW.png is the window
# after a calculation; PAGES holds the installer's pages as they should look (setup-*.png).
# Everything waits on what it looks for, never on a time.
set -euo pipefail
run=$1 installer=$2 probe=$3 probe_path=${4//|/;} window_reference=$5 pages=$6 work=$7
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/harness.sh
source "$here/../support/harness.sh"
# shellcheck source=../../scripts/wine-prefix.sh
source "$here/../../scripts/wine-prefix.sh"

rm -rf "$work"
mkdir -p "$work"
# No Mono or Gecko dialog, and no menu builder: it would put the shortcuts' menu entries and
# icons into the real home's .local/share.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
unset WINEPATH
width=1024 height=768
start_test_xvfb ${width}x$height
stop_wine() {
    wineserver -k 2>/dev/null
}
on_exit stop_wine
echo "Making a Wine prefix on $DISPLAY"
make_wine_prefix wine wineserver "$work/wineboot.log"
# One desktop of the screen's size on which Wine draws the frames and moves windows as Windows
# does.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d ${width}x$height /f \
    >/dev/null 2>&1

# Its output through a file: the Wine processes a program starts (the desktop's explorer.exe)
# outlive it and would hold a pipe open.
probe() {
    local status=0
    WINEPATH=$probe_path wine "$probe" "$@" >"$work/probe.out" 2>&1 </dev/null || status=$?
    tr -d '\r' <"$work/probe.out"
    return $status
}
field() { # NAME LINE: the number after NAME in a probe's line
    sed -n "s/.*\\b$1 \\(-\\?[0-9]*\\).*/\\1/p" <<<"$2"
}
rect() { # NAME LINE: the four numbers after NAME
    sed -n "s/.*\\b$1 \\(-\\?[0-9]* -\\?[0-9]* [0-9]* [0-9]*\\).*/\\1/p" <<<"$2"
}
registry_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Halvern'
folder="$WINEPREFIX/drive_c/Program Files/Halvern"
windows_folder='C:\Program Files\Halvern'
in_place='_?=C:\PROGRA~1\Halvern' # an uninstaller's own folder; a blank would have it quoted
programs="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
shortcut="$programs/Halvern.lnk"
version=$(sed -n 's/^Halvern-\(.*\)-win64\.exe$/\1/p' <<<"$(basename "$installer")")
setup_title="Halvern $version Setup"

# The registry entry, a value a line as "|NAME|TYPE|VALUE" (reg parts them by four blanks).
entry() {
    wine reg query "$registry_key" >"$work/entry.out" 2>/dev/null </dev/null || true
    tr -d '\r' <"$work/entry.out" | sed 's/    /|/g'
}
# The install as a whole: every file with its size and time, the Start menu, the registry entry.
install_state() {
    find "$WINEPREFIX/drive_c/Program Files" -path '*/Common Files' -prune -o \
        -path '*/Internet Explorer' -prune -o -path '*/Windows *' -prune -o \
        -printf '%P %s %T@\n' | LC_ALL=C sort
    find "$programs" -printf '%P\n' | LC_ALL=C sort
    entry
}
same_install() { # FILE: the state recorded in it
    local now
    now=$(install_state)
    if [ "$now" != "$(cat "$1")" ]; then
        diff "$1" - <<<"$now" | sed 's/^/    /'
        return 1
    fi
}

install_silently() {
    echo "Installing $(basename "$installer") with /S"
    wine "$installer" /S
    wineserver -w
    check "the program is installed" test -f "$folder/halvern.exe"
    check "the Start menu has its shortcut, and no Uninstall shortcut" \
        bash -c "test -f '$shortcut' && ! find '$programs' -iname '*uninstall*' | grep -q ."
}

start_from_shortcut() { # sets program_pid
    local target
    target=$(probe target 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Halvern.lnk')
    echo "Starting the shortcut's target, $target"
    check "the shortcut starts the installed program" test "$target" = "$windows_folder\\halvern.exe"
    wine "$target" >>"$work/halvern.log" 2>&1 &
    program_pid=$!
}

# Its frame centred on the work area within a pixel, its client area the form's at DPI.
frame_centred() { # DPI
    local window size frame area
    window=$(probe window Halvern) || fail "the window never opened"
    echo "window: $window"
    size=$(form_size_at "$1") frame=$(rect frame "$window") area=$(rect workarea "$window")
    check "at $(field dpi "$window") dpi the client area is ${size/ / x }" \
        test "$(rect client "$window" | cut -d' ' -f3,4)" = "$size"
    check "... and the frame is centred (at $(centre_text "$frame"), the work area at $(centre_text "$area"))" \
        centred_on "$frame" "$area" 1
    check "... and it is aware of each monitor's DPI" test "$(field per-monitor "$window")" = 1
}

close_program() {
    probe close Halvern >/dev/null
    probe gone Halvern >/dev/null
    wait $program_pid 2>/dev/null || true
}

use() {
    install_silently
    local entry_now
    entry_now=$(entry)
    echo "$entry_now" | sed 's/^/  /'
    has() { # NAME|TYPE|VALUE...
        local value
        for value; do grep -qxF "|$value" <<<"$entry_now" || return 1; done
    }
    local size
    size=$(du -sk --apparent-size "$folder" | cut -f1)
    estimated=$(sed -n 's/^|EstimatedSize|REG_DWORD|\(0x[0-9a-f]*\)$/\1/p' <<<"$entry_now")
    check "Apps & features lists it: name, version, icon, folder" \
        has "DisplayName|REG_SZ|Halvern" "DisplayVersion|REG_SZ|$version" \
        "DisplayIcon|REG_SZ|$windows_folder\\halvern.exe" "InstallLocation|REG_SZ|$windows_folder"
    check "... its uninstaller, and the same for a silent uninstall" \
        has "UninstallString|REG_SZ|\"$windows_folder\\Uninstall.exe\"" \
        "QuietUninstallString|REG_SZ|\"$windows_folder\\Uninstall.exe\" /S"
    check "... no Modify or Repair, as REG_DWORD 1" \
        has "NoModify|REG_DWORD|0x1" "NoRepair|REG_DWORD|0x1"
    # The console program beside it, run from the installed folder as a console would.
    local cli_row
    cli_row=$(wine "$folder/halvern-cli.exe" elements --z0 50 --f0 1.88 --format csv 2>/dev/null </dev/null |
        tr -d '\r' | tail -n1)
    check "the console program runs from the installed folder" \
        test "$cli_row" = "50,1.88,4.23,1.69,1.27,1.41,2.99,0.70,1.75,1.20,0.53,3.41,0.90,2.00"
    check "... its size as a REG_DWORD in KiB, $((estimated)) for the folder's $size" \
        test -n "$estimated" -a $((estimated)) -ge $((size * 9 / 10)) -a $((estimated)) -le $((size * 11 / 10 + 64))

    start_from_shortcut
    frame_centred 96
    local window
    window=$(probe window Halvern)
    check "it has no sizing border" test "$(field sizable "$window")" = 0
    check "it has no maximise box" test "$(field maximise-box "$window")" = 0
    local frame_x frame_y frame_w frame_h client_x client_y
    read -r frame_x frame_y frame_w frame_h <<<"$(rect frame "$window")"
    read -r client_x client_y _ _ <<<"$(rect client "$window")"

    # A user's tries: drag the frame's corner, double-click the title bar; a program's: maximise.
    xdotool mousemove $((frame_x + frame_w - 2)) $((frame_y + frame_h - 2)) mousedown 1 \
        mousemove $((frame_x + frame_w + 120)) $((frame_y + frame_h + 80)) mouseup 1
    check "dragging the frame's corner leaves it as it is" probe settled Halvern $form_width $form_height
    xdotool mousemove $((frame_x + frame_w / 2)) $((client_y - 8)) click --repeat 2 --delay 80 1
    check "double-clicking the title bar leaves it as it is" probe settled Halvern $form_width $form_height
    probe maximise Halvern >/dev/null
    check "asked to maximise, it stays as it is" probe settled Halvern $form_width $form_height

    # Into a field, select what it holds, type over it.
    type_into() { # X Y TEXT, the field's centre in the client area
        xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1 key ctrl+a type "$3"
    }
    # Centres of Z0 and F0, and of Circuit Elements' Calculate, in the form's pixels.
    local z0=(96 55) f0=(96 95) circuit_calculate=(288 128)
    type_into "${z0[@]}" 50
    type_into "${f0[@]}" 1.88
    xdotool mousemove $((client_x + circuit_calculate[0])) $((client_y + circuit_calculate[1])) click 1
    check "after Z0 50, F0 1.88 and Calculate the window is its reference" \
        probe compare Halvern "$window_reference" "$work/window"

    type_into "${f0[@]}" 1,88
    xdotool mousemove $((client_x + circuit_calculate[0])) $((client_y + circuit_calculate[1])) click 1
    local box
    box=$(probe box Halvern) || true
    echo "box: $box"
    check "a bad number opens a warning box over the window, which it disables" \
        test "$(field window-disabled "$box")" = 1
    check "the warning box is centred on the window within 3 px" \
        centred_on "$(rect box "$box")" "$(rect window "$box")" 3
    xdotool key Return
    enabled_again() {
        local tenth
        for tenth in $(seq 600); do
            [ "$(field enabled "$(probe window Halvern)")" = 1 ] && return 0
        done
        return 1
    }
    check "Enter closes the box and the window takes input again" enabled_again
    xdotool mousemove $((frame_x + frame_w / 2)) $((client_y - 8)) click 1 key alt+F4
    check "Alt+F4 closes the program" probe gone Halvern
    wait $program_pid || true
    wineserver -w

    echo "Uninstalling with /S"
    wine "$folder/Uninstall.exe" /S
    wineserver -w # the uninstaller finishes in a copy of itself
    check "the install folder is gone" test ! -e "$folder"
    check "the Start menu's shortcut is gone" test ! -e "$shortcut"
    check "the uninstall registry key is gone" bash -c "! wine reg query '$registry_key' >/dev/null 2>&1"
    if [ -e "$folder" ]; then
        echo "left behind:"
        find "$folder" | sed 's/^/  /'
    fi
}

# A page of the installer, once it shows what its picture shows; its title has no blank to spare.
page() { # NAME
    check "the installer's $1 page is as its picture" \
        probe compare "$setup_title*" "$pages/setup-$1.png" "$work/setup-$1"
    local title
    title=$(probe title "$setup_title*")
    check "... and its title, $title, is the program's, its version and Setup" \
        test "$title" = "[$setup_title]"
}

upgrade() {
    install_silently
    start_from_shortcut
    probe window Halvern >/dev/null
    install_state >"$work/installed.txt"

    echo "While Halvern runs: the installer with /S"
    # No wineserver -w while Halvern runs: it waits for every Wine program to end.
    local status=0
    wine "$installer" /S || status=$?
    check "the silent installer fails (exit status $status)" test $status -ne 0
    check "... and changes nothing" same_install "$work/installed.txt"

    # In place, as the copy of itself that it runs from Apps & features does, so that its exit
    # status is seen.
    echo "While Halvern runs: the uninstaller with /S"
    status=0
    wine "$folder/Uninstall.exe" /S "$in_place" || status=$?
    check "the silent uninstaller fails (exit status $status)" test $status -ne 0
    check "... and changes nothing" same_install "$work/installed.txt"

    echo "While Halvern runs: the uninstaller, and Cancel"
    wine "$folder/Uninstall.exe" "$in_place" &
    local uninstaller_pid=$!
    local text
    text=$(probe message "Halvern $version Uninstall*")
    echo "box: $text"
    check "the uninstaller asks to close Halvern first" grep -q "^Halvern is running. Close it" <<<"$text"
    xdotool key Escape
    status=0
    wait $uninstaller_pid || status=$?
    check "... Cancel ends it (exit status $status) and changes nothing" \
        eval 'test $status -ne 0 && same_install "$work/installed.txt"'

    echo "While Halvern runs: the installer, and Retry once Halvern is closed"
    wine "$installer" &
    local installer_pid=$!
    text=$(probe message "$setup_title")
    echo "box: $text"
    check "the installer asks to close Halvern first" grep -q "^Halvern is running. Close it" <<<"$text"
    close_program
    xdotool key Return # Retry
    page welcome # which says that this version is installed already
    xdotool key Return
    page licence
    xdotool key Return # I Agree; the folder is the installed one's
    page finish
    xdotool key Return # Finish, with Run Halvern ticked
    status=0
    wait $installer_pid || status=$?
    check "the installer ends well (exit status $status)" test $status -eq 0
    check "its finish page runs Halvern" probe window Halvern
    check "the install is whole: one uninstall key, the shortcut, no folder of the swap" \
        test -f "$folder/halvern.exe" -a -f "$folder/Uninstall.exe" -a -f "$shortcut" \
        -a ! -e "$folder.installing" -a ! -e "$folder.replaced" \
        -a "$(entry | grep -c '^HKEY')" -eq 1
    probe close Halvern >/dev/null
    probe gone Halvern >/dev/null
    wineserver -w

    echo "At 144 dpi (150 %)"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
    wineserver -k
    wineserver -w
    start_from_shortcut
    frame_centred 144
    close_program

    echo "Uninstalling with /S"
    wine "$folder/Uninstall.exe" /S
    wineserver -w
    check "the install folder, its shortcut and its key are gone" \
        bash -c "test ! -e '$folder' -a ! -e '$shortcut' && ! wine reg query '$registry_key' >/dev/null 2>&1"
}

case $run in
use | upgrade) "$run" ;;
*)
    echo "usage: installer-test.sh use|upgrade INSTALLER PROBE PROBE_WINEPATH WINDOW.png PAGES WORK" >&2
    exit 2
    ;;
esac

[ "$harness_failures" -gt 0 ] || echo "installer test ($run): all passed"
