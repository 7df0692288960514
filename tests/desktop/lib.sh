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
start_xvfb() {
    local display=${HALVERN_TEST_X_DISPLAY:-}
    if [ -n "$display" ]; then
        Xvfb "$display" -screen 0 "$1x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        started+=($!)
    else
        Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" \
            >"$work/xvfb.log" 2>&1 &
        started+=($!)
        wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        display=:$(head -n 1 "$work/display")
    fi
    export DISPLAY=$display
    wait_until 10 xdpyinfo || fail "no X server on $DISPLAY: $(cat "$work/xvfb.log")"
}

# The visible top-level X windows titled "Halvern", one id a line.
halvern_windows() {
    xdotool search --onlyvisible --name '^Halvern$' 2>/dev/null || true
}
halvern_window_shown() {
    [ -n "$(halvern_windows)" ]
}
