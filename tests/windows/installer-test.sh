#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine on an X server of its own, in a fresh Wine
# prefix. Three runs:
#   use       installed silently; its Apps & features entry read with its types; the program
#             started from its Start-menu shortcut, its frame centred, its window looked at, typed
#             into and clicked where the window says its controls are, a bad number and its
#             warning box; uninstalled silently, leaving nothing behind.
#   upgrade   installed silently and started; then, while it runs, the installer and the
#             uninstaller (as Apps & features runs it), silent and on their pages, must change
#             nothing; closed, the installer goes on over itself, driven by the keyboard, its
#             pages against their pictures, asks for Retry while a Command Prompt has the folder
#             open, keeps the user's own files, and runs Halvern from its finish page; at 144 dpi
#             the frame is centred too; at 120 dpi the welcome page has its own picture;
#             uninstalled on its pages.
#   elsewhere installed silently outside Program Files, into a folder Setup makes, with the
#             user's files in it: a downgrade fails unless asked for, and is then made there (no
#             second copy), the user's files kept, the old version's own file it lacks not; a Command Prompt in the folder, or in the one
#             the new files are unpacked into (the swap undone), fails it and changes nothing;
#             Apps & features' quiet uninstall removes it and the folder Setup made.
#   installer-test.sh RUN INSTALLER PROBE FORM_POINTS PROBE_WINEPATH WINDOW.png PAGES WORK_DIR
# PROBE is desktop_probe.exe and FORM_POINTS halvern_form_points.exe, which need Qt's DLLs from
# PROBE_WINEPATH (its folders parted by "|"); the program itself gets nothing but what the
# installer gave it. WINDOW.png is the window after a calculation; PAGES holds the installer's
# pages as they should look (setup-*.png). Everything waits on what it looks for, never on a
# time.
set -euo pipefail
run=$1 installer=$2 probe=$3 form_points=$4 probe_path=${5//|/;} window_reference=$6 pages=$7
work=$8
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/harness.sh
source "$here/../support/harness.sh"
# shellcheck source=../../scripts/wine-prefix.sh
source "$here/../../scripts/wine-prefix.sh"

rm -rf "$work"
mkdir -p "$work"
unset WINEPATH WINEDLLOVERRIDES
use_wine_prefix "$work/prefix"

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
windows_folder_pattern='C:\\Program Files\\Halvern' # for grep
programs="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
shortcut="$programs/Halvern.lnk"
version=$(sed -n 's/^Halvern-\(.*\)-win64\.exe$/\1/p' <<<"$(basename "$installer")")
setup_title="Halvern $version Setup"

# The registry entry, a value a line as "|NAME|TYPE|VALUE" (reg parts them by four blanks).
entry() {
    wine reg query "$registry_key" >"$work/entry.out" 2>/dev/null </dev/null || true
    tr -d '\r' <"$work/entry.out" | sed 's/    /|/g'
}
value() { # NAME: the registry entry's value of that name
    entry | sed -n "s/^|$1|REG_[A-Z]*|//p"
}
# The install as a whole: every folder, every file with its size and time (in Program Files, and
# in C:\Tools where the elsewhere run installs), the Start menu, the registry entry. The folder
# the new files are unpacked into is left out: a test may hold it open.
install_state() {
    local roots=("$WINEPREFIX/drive_c/Program Files")
    [ ! -e "$WINEPREFIX/drive_c/Tools" ] || roots+=("$WINEPREFIX/drive_c/Tools")
    find "${roots[@]}" -path '*/Common Files' -prune -o -path '*/Internet Explorer' -prune -o \
        -path '*/Windows *' -prune -o -path '*/Halvern.installing' -prune -o \
        -type d -printf '%p/\n' -o -printf '%p %s %T@\n' | LC_ALL=C sort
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

install_silently() { # [OPTION...]
    echo "Installing $(basename "$installer") with /S $*"
    wine "$installer" /S "$@"
    wineserver -w
    check "the program is installed" test -f "$folder/halvern.exe"
    check "the Start menu has its shortcut, and no Uninstall shortcut" \
        bash -c "test -f '$shortcut' && ! find '$programs' -iname '*uninstall*' | grep -q ."
}

# Runs the installer with OPTIONS while something should stop it: it must fail and change
# nothing.
refused() { # WHAT OPTION...
    local what=$1 status=0
    shift
    install_state >"$work/before.txt"
    # No wineserver -w: it would wait for whatever holds the folder.
    wine "$installer" /S "$@" || status=$?
    check "$what: the silent installer fails with status 2 (it gave $status)" test $status -eq 2
    check "... and changes nothing" same_install "$work/before.txt"
}

# The uninstaller as Apps & features runs it, its registry value NAME (UninstallString or
# QuietUninstallString) run as it is written, from a batch file; sets status.
apps_uninstall() { # NAME
    local command
    command=$(value "$1")
    printf '@echo off\r\n%s\r\nexit /b %%errorlevel%%\r\n' "$command" >"$WINEPREFIX/drive_c/$1.bat"
    echo "Uninstalling with $command"
    status=0
    wine cmd /c "C:\\$1.bat" </dev/null || status=$?
}

# A Command Prompt whose current folder is WINDOWS_FOLDER, waiting for what is typed into it
# (it has shown its prompt); closed by typing exit.
open_prompt() { # WINDOWS_FOLDER
    rm -f "$work/prompt.in"
    mkfifo "$work/prompt.in"
    wine cmd /k "cd /d $1" <"$work/prompt.in" >"$work/prompt.out" 2>&1 &
    prompt_pid=$!
    exec 7>"$work/prompt.in"
    wait_until 30 grep -qF "$1>" "$work/prompt.out" || fail "no Command Prompt opened in $1"
}
close_prompt() {
    echo exit >&7
    exec 7>&-
    wait $prompt_pid 2>/dev/null || true
}

# Files of the user's own in FOLDER, and whether they are still there as they were.
put_own_files() { # FOLDER
    echo "my notes" >"$1/my-notes.txt"
    mkdir -p "$1/notes/deep"
    echo "deeper" >"$1/notes/deep/more.txt"
}
own_files_kept() { # FOLDER
    [ "$(cat "$1/my-notes.txt" 2>/dev/null)" = "my notes" ] &&
        [ "$(cat "$1/notes/deep/more.txt" 2>/dev/null)" = deeper ]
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
    check "... its uninstaller, and the same for a silent uninstall, each run in place" \
        has "UninstallString|REG_SZ|\"$windows_folder\\Uninstall.exe\" _?=$windows_folder" \
        "QuietUninstallString|REG_SZ|\"$windows_folder\\Uninstall.exe\" /S _?=$windows_folder"
    check "... no Modify or Repair, as REG_DWORD 1" \
        has "NoModify|REG_DWORD|0x1" "NoRepair|REG_DWORD|0x1"
    # The console program beside it, run from the installed folder as a console would, its
    # values to the window's two decimals.
    local cli_row
    cli_row=$(wine "$folder/halvern-cli.exe" elements --z0 50 --f0 1.88 --format csv --digits 2 \
        2>/dev/null </dev/null | tr -d '\r' | tail -n1)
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
    local frame_x frame_y frame_w frame_h client_x client_y title_bar
    read -r frame_x frame_y frame_w frame_h <<<"$(rect frame "$window")"
    read -r client_x client_y _ _ <<<"$(rect client "$window")"
    title_bar="$((frame_x + frame_w / 2)) $(((frame_y + client_y) / 2))"

    # A user's tries: drag the frame's corner, double-click the title bar; a program's: maximise.
    xdotool mousemove $((frame_x + frame_w - 2)) $((frame_y + frame_h - 2)) mousedown 1 \
        mousemove $((frame_x + frame_w + 120)) $((frame_y + frame_h + 80)) mouseup 1
    check "dragging the frame's corner leaves it as it is" probe settled Halvern $form_width $form_height
    xdotool mousemove $title_bar click --repeat 2 --delay 80 1
    check "double-clicking the title bar leaves it as it is" probe settled Halvern $form_width $form_height
    probe maximise Halvern >/dev/null
    check "asked to maximise, it stays as it is" probe settled Halvern $form_width $form_height

    # Where Z0 and Circuit Elements' Calculate are, as the window itself says; F0 is the field
    # after Z0, and Tab selects what it holds.
    local points z0 calculate
    points=$(WINEPATH=$probe_path wine "$form_points" 2>/dev/null </dev/null | tr -d '\r') ||
        fail "halvern_form_points failed"
    z0=$(sed -n 's/^z0_txt //p' <<<"$points") calculate=$(sed -n 's/^Command2 //p' <<<"$points")
    [ -n "$z0" ] && [ -n "$calculate" ] || fail "halvern_form_points said \"$points\""
    at() { # X Y in the client area
        echo $((client_x + ${1% *})) $((client_y + ${1#* }))
    }
    type_z0_and_f0() { # Z0 F0, then Calculate
        xdotool mousemove $(at "$z0") click 1 key ctrl+a type "$1"
        xdotool key Tab type "$2"
        xdotool mousemove $(at "$calculate") click 1
    }
    type_z0_and_f0 50 1.88
    check "after Z0 50, F0 1.88 and Calculate the window is its reference" \
        probe compare Halvern "$window_reference" "$work/window"

    type_z0_and_f0 50 1,88
    local box
    box=$(probe box Halvern) || true
    echo "box: $box"
    check "a bad number opens a warning box over the window, which it disables" \
        test "$(field window-disabled "$box")" = 1
    check "the warning box is centred on the window within 3 px" \
        centred_on "$(rect box "$box")" "$(rect window "$box")" 3
    check "... and has no sizing border" test "$(field box-sizable "$box")" = 0
    xdotool key Return
    check "Enter closes the box and the window takes input again" probe enabled Halvern
    xdotool mousemove $title_bar click 1 key alt+F4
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

# The DPI Windows lays out at, from the next start of Wine.
at_dpi() { # DPI
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -k
    wineserver -w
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

    echo "While Halvern runs: the uninstaller as Apps & features runs it, quietly"
    apps_uninstall QuietUninstallString
    check "the quiet uninstall fails (exit status $status)" test $status -ne 0
    check "... and changes nothing" same_install "$work/installed.txt"

    echo "While Halvern runs: the uninstaller, and Cancel"
    (apps_uninstall UninstallString && exit $status) &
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

    echo "While Halvern runs and a Command Prompt is open in its folder: the installer; Retry once"
    echo "each is closed"
    put_own_files "$folder"
    open_prompt "$windows_folder"
    wine "$installer" &
    local installer_pid=$!
    text=$(probe message "$setup_title")
    echo "box: $text"
    check "the installer asks to close Halvern first" grep -q "^Halvern is running. Close it" <<<"$text"
    check "... and says Cancel changes nothing" grep -q "Cancel quits Setup and changes nothing.$" <<<"$text"
    close_program
    xdotool key Return # Retry
    page welcome # which says that this version is installed already
    xdotool key Return
    page licence
    xdotool key Return # I Agree; the folder is the installed one's
    text=$(probe message "$setup_title")
    echo "box: $text"
    check "the folder in use: Retry or Cancel, saying what may hold it" \
        grep -q "^$windows_folder_pattern is in use: a program, such as a Command Prompt, has the folder" <<<"$text"
    close_prompt
    xdotool key Return # Retry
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
    check "... and the user's own files in its folder are as they were" own_files_kept "$folder"
    rm -rf "$folder/my-notes.txt" "$folder/notes"
    probe close Halvern >/dev/null
    probe gone Halvern >/dev/null
    wineserver -w

    echo "At 144 dpi (150 %)"
    at_dpi 144
    start_from_shortcut
    frame_centred 144
    close_program

    # At 120 dpi (125 %), where the installer's window fits the screen: its welcome page with the
    # picture drawn for 120 dpi, not the 96 dpi one enlarged; then Cancel, and Yes to quit.
    at_dpi 120
    wine "$installer" &
    installer_pid=$!
    page welcome-120
    xdotool key Escape
    probe message "$setup_title" >/dev/null
    xdotool key Return
    wait $installer_pid || true

    echo "Uninstalling on its pages at 96 dpi, as Apps & features starts it"
    at_dpi 96
    (apps_uninstall UninstallString && exit $status) &
    uninstaller_pid=$!
    check "the uninstaller's page is as its picture, \"Uninstalling from:\" whole" \
        probe compare "Halvern $version Uninstall" "$pages/uninstall-confirm.png" \
        "$work/uninstall-confirm"
    xdotool key Return # Uninstall
    gone_from_registry() {
        ! wine reg query "$registry_key" >/dev/null 2>&1 </dev/null
    }
    wait_until 60 gone_from_registry || true
    xdotool key Return # Close
    status=0
    wait $uninstaller_pid || status=$?
    check "it ends well (exit status $status)" test $status -eq 0
    wineserver -w
    check "the install folder, its shortcut and its key are gone" \
        bash -c "test ! -e '$folder' -a ! -e '$shortcut' && ! wine reg query '$registry_key' >/dev/null 2>&1"
}

elsewhere() {
    folder="$WINEPREFIX/drive_c/Tools/Halvern" windows_folder='C:\Tools\Halvern'
    install_silently '/D=C:\Tools\Halvern'
    check "Apps & features has it there" test "$(value InstallLocation)" = "$windows_folder"
    put_own_files "$folder"

    echo "A newer version installed (as its registry entry says), with a file this one lacks"
    wine reg add "$registry_key" /v DisplayVersion /d 99.0.0 /f >/dev/null 2>&1
    echo "a newer version's" >"$folder/newer.dll"
    wine reg add "$registry_key" /v InstalledFiles /d "$(value InstalledFiles)newer.dll|" /f \
        >/dev/null 2>&1
    refused "a downgrade not asked for"
    install_silently /DOWNGRADE
    check "asked for with /DOWNGRADE, it is made: version $version" \
        test "$(value DisplayVersion)" = "$version"
    check "... where the installed one was, with no second copy in Program Files" \
        test -f "$folder/halvern.exe" -a ! -e "$WINEPREFIX/drive_c/Program Files/Halvern"
    check "... and the user's own files as they were" own_files_kept "$folder"
    check "... but not the installed version's file that this one does not ship" \
        test ! -e "$folder/newer.dll"

    echo "A Command Prompt open in the install folder"
    open_prompt "$windows_folder"
    refused "the folder in use"
    close_prompt

    echo "A Command Prompt open in the folder the new files are unpacked into"
    mkdir -p "$folder.installing"
    open_prompt "$windows_folder.installing"
    refused "the new folder not put in place (the swap undone)"
    close_prompt
    rmdir "$folder.installing"

    rm -rf "$folder/my-notes.txt" "$folder/notes"
    apps_uninstall QuietUninstallString
    check "Apps & features' quiet uninstall succeeds (exit status $status)" test $status -eq 0
    wineserver -w # its copy that removes the uninstaller and the folder, once it has ended
    check "... and removes the folder and C:\Tools, which Setup made, the shortcut and the key" \
        bash -c "test ! -e '$WINEPREFIX/drive_c/Tools' -a ! -e '$shortcut' && ! wine reg query '$registry_key' >/dev/null 2>&1"
}

case $run in
use | upgrade | elsewhere) "$run" ;;
*)
    echo "usage: installer-test.sh use|upgrade|elsewhere INSTALLER PROBE FORM_POINTS PROBE_WINEPATH WINDOW.png PAGES WORK" >&2
    exit 2
    ;;
esac

[ "$harness_failures" -gt 0 ] || echo "installer test ($run): all passed"
