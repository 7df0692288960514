# Sourced (POSIX sh or bash) by cmake/wine-run.in and tests/windows/installer-test.sh: one way
# to run Wine for the program, and to make its prefix.
#
# use_wine_prefix PREFIX exports what every Wine the tests start runs with: PREFIX as its
# WINEPREFIX, no debugging output, no Mono or Gecko dialog, and no menu builder, which would
# write a Linux desktop's menu entries and icons for the prefix's shortcuts into the real home.
use_wine_prefix() {
    export WINEPREFIX="$1" WINEDEBUG=-all
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};winemenubuilder.exe=d"
}

# make_wine_prefix WINE WINESERVER LOG makes the prefix in WINEPREFIX, on the X server in
# DISPLAY, with WINE's output in LOG, and gives it the fonts a Windows system has, from Wine's
# own set: the form's MS Sans Serif and Tahoma for message boxes. Wine would look for them in
# its data folder, but Debian's build names that folder in a way it cannot open.
make_wine_prefix() {
    # fd 9 closed: a caller's lock must not be held by the wineserver that wineboot leaves.
    "$1" wineboot --init </dev/null >"$3" 2>&1 9>&-
    "$2" -w
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
}
