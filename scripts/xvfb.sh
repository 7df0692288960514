# Sourced by the scripts and desktop tests that need an X server of their own.
#
# start_xvfb WORK WIDTHxHEIGHT starts Xvfb with one screen of that size on a display number it
# picks itself (or on HALVERN_TEST_X_DISPLAY, ":85", where that is set), waits until it answers,
# exports DISPLAY and sets xvfb_pid; its log is WORK/xvfb.log. The caller stops it.
start_xvfb() {
    local work=$1 size=$2 display=${HALVERN_TEST_X_DISPLAY:-}
    if [ -n "$display" ]; then
        Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    else
        Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
            >"$work/xvfb.log" 2>&1 &
    fi
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        [ -n "$display" ] || display=$(sed -n '1s/^/:/p' "$work/display" 2>/dev/null)
        [ -n "$display" ] && xdpyinfo -display "$display" >/dev/null 2>&1 && break
        sleep 0.1
    done
    if [ -z "$display" ] || ! xdpyinfo -display "$display" >/dev/null 2>&1; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=$display
}
