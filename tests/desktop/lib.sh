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
