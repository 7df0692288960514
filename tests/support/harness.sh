# The shell tests' harness (sourced by bash): one way to report a failure, one trap that runs
# every clean-up however the test ends, waits on conditions, and the window's numbers that more
# than one test needs.
#
#   fail MESSAGE          "FAIL: MESSAGE" on stderr; the test ends with status 1
#   fail_later MESSAGE    the same line; the test goes on, and ends with status 1
#   check WHAT COMMAND... "ok: WHAT", or fail_later WHAT when COMMAND fails
#   on_exit COMMAND...    run at the end, the last registered first
#   stop_at_exit PID      the process ended (and waited for) at the end
#   make_work NAME        a fresh folder in TMPDIR, in $work, removed at the end
#   ended PID             the process has ended

harness_actions=()
harness_failures=0

harness_failed=false
fail() {
    echo "FAIL: $*" >&2
    harness_failed=true
    exit 1
}
fail_later() {
    echo "FAIL: $*" >&2
    harness_failures=$((harness_failures + 1))
}
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        fail_later "$what"
    fi
}

on_exit() {
    local line
    printf -v line '%q ' "$@"
    harness_actions+=("$line")
}
# PID has ended. bash reaps its own children as they end (keeping their status for wait), so
# kill -0 fails on one that is no more; no ps, which a PID namespace without its /proc breaks.
ended() {
    ! kill -0 "$1" 2>/dev/null
}
# TERM is sent again every half second: one that comes between a background job's fork and its
# exec is lost. KILL after ten seconds.
harness_stop() {
    local tries=0
    while ! ended "$1"; do
        [ $((tries % 25)) -ne 0 ] || kill "$1" 2>/dev/null || break
        [ $((tries += 1)) -le 500 ] || { kill -KILL "$1" 2>/dev/null; break; }
        sleep 0.02
    done
    wait "$1" 2>/dev/null || true
}
stop_at_exit() {
    on_exit harness_stop "$1"
}
harness_exit() {
    local status=$? i
    # A signal now would end the clean-ups half done.
    trap - EXIT ERR
    trap '' INT TERM HUP PIPE ALRM
    for ((i = ${#harness_actions[@]} - 1; i >= 0; i--)); do
        eval "${harness_actions[i]}" || true
    done
    if [ "$status" -eq 0 ] && [ "$harness_failures" -gt 0 ]; then
        echo "FAIL: failures above: $harness_failures" >&2
        status=1
    elif [ "$status" -ne 0 ] && ! $harness_failed && [ -n "$harness_command" ]; then
        echo "FAIL: $harness_command ended with status $status" >&2
    fi
    exit "$status"
}
trap harness_exit EXIT
trap 'fail "stopped by a signal"' INT TERM HUP PIPE
# A command that fails unchecked (set -e) is named in the same way, with its file and line.
harness_command=""
set -o errtrace
trap 'harness_command="$(basename "${BASH_SOURCE[0]:-$0}"):$LINENO: $BASH_COMMAND"' ERR

# Starts Xvfb (scripts/xvfb.sh) with one screen of WIDTHxHEIGHT, its log in $work, stopped at
# the end, and exports its DISPLAY. With DPI, X clients read that Xft.dpi (192 for twice the
# pixels of 96), as GNOME and KDE set it on X11.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
start_test_xvfb() {
    local status=0
    start_xvfb "$work" "$1" || status=$?
    [ -z "${xvfb_pid:-}" ] || stop_at_exit "$xvfb_pid"
    [ "$status" -eq 0 ] || fail "no X server"
    [ -z "${2:-}" ] || echo "Xft.dpi: $2" | xrdb -merge - || fail "xrdb could not set Xft.dpi $2"
}

# Under CTest, which kills a test that runs over its limit with SIGKILL, the test stops itself
# a few seconds before, so that its clean-ups run.
# Stopped, it stops its sleep too.
harness_watchdog() {
    trap 'exit 0' TERM
    sleep "$1" &
    trap 'kill $! 2>/dev/null; exit 0' TERM
    wait $! && kill -ALRM $$
}
if [ "${HALVERN_TEST_TIME_LIMIT:-0}" -gt 10 ]; then
    trap 'fail "out of time: the test may run for $HALVERN_TEST_TIME_LIMIT s"' ALRM
    harness_watchdog $((HALVERN_TEST_TIME_LIMIT - 5)) &
    stop_at_exit $!
fi

make_work() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/halvern-$1.XXXXXX")
    on_exit rm -rf "$work"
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
# True when COMMAND fails now and on every try for SECONDS: what must not happen, doesn't.
stays_false() {
    local tries=$(($1 * 20))
    shift
    while [ "$tries" -gt 0 ]; do
        ! "$@" >/dev/null 2>&1 || return 1
        tries=$((tries - 1))
        sleep 0.05
    done
}

# Twice the centre of the box "x y width height", as "x y": half pixels stay whole.
centre_twice() {
    local x y w h
    read -r x y w h <<<"$1"
    echo $((2 * x + w)) $((2 * y + h))
}
# Two points given twice ("x y", as centre_twice gives them) within PIXELS of each other.
within_px() {
    local limit=$(($1 * 2)) ax ay bx by
    read -r ax ay <<<"$2"
    read -r bx by <<<"$3"
    [ $((ax > bx ? ax - bx : bx - ax)) -le "$limit" ] && [ $((ay > by ? ay - by : by - ay)) -le "$limit" ]
}
# The centre of the box "x y width height" as "x,y" in pixels, with halves.
centre_text() {
    local x y
    read -r x y <<<"$(centre_twice "$1")"
    echo "$((x / 2)).$((x % 2 * 5)),$((y / 2)).$((y % 2 * 5))"
}
# The box "x y width height" centred on the box OTHER within PIXELS.
centred_on() {
    within_px "$3" "$(centre_twice "$1")" "$(centre_twice "$2")"
}

# The form's client area in pixels at 96 dpi (ui/form/form.h has it in twips);
# harness.form_size_is_the_windows checks it against the program.
form_width=682 form_height=337
# The client area at DPI, "width height", rounded as Qt rounds it; a pixel at DPI, whole.
form_size_at() {
    echo "$(((form_width * $1 + 48) / 96)) $(((form_height * $1 + 48) / 96))"
}
pixel_at() {
    echo $((($1 + 95) / 96))
}
