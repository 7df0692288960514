#!/usr/bin/env bash
# The program started with an empty environment: it says in one line on stderr that there is
# no display, and exits with status 1. A platform chosen by name, on the command line or in
# QT_QPA_PLATFORM, needs no display: such a start is not refused, and the program runs until
# it is stopped.
# Usage: start-without-display.sh HALVERN
set -euo pipefail
halvern=$1
source "$(dirname "$0")/support/harness.sh"
make_work no-display

status=0
env -i "$halvern" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "without a display the program exited with status $status: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "without a display the program wrote to stdout: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "without a display the program wrote, not one line: $(cat "$work/err")"
grep -q '^halvern: there is no display' "$work/err" || fail "without a display the program said: $(cat "$work/err")"
echo "no display: $(cat "$work/err")"

# Past the check for a display once its platform plug-in is loaded.
platform_loaded() {
    grep -q qoffscreen "/proc/$1/maps" 2>/dev/null
}
loaded_or_ended() {
    platform_loaded "$1" || ended "$1"
}
for start in "-platform offscreen" "--platform offscreen" "QT_QPA_PLATFORM=offscreen"; do
    case $start in
    -*) command=(env -i "$halvern" $start) ;;
    *) command=(env -i "$start" "$halvern") ;;
    esac
    "${command[@]}" >"$work/out" 2>"$work/err" &
    pid=$!
    stop_at_exit "$pid"
    wait_until 20 loaded_or_ended "$pid" || fail "$start: no platform plug-in loaded in 20 s"
    platform_loaded "$pid" && kill "$pid"
    status=0
    wait "$pid" || status=$?
    # 143: ended by the kill, not by itself.
    [ "$status" -eq 143 ] || fail "$start: the program exited with status $status: $(cat "$work/err")"
    ! grep -q 'no display' "$work/err" || fail "$start: refused: $(cat "$work/err")"
    echo "$start: running until stopped"
done
