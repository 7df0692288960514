#!/usr/bin/env bash
# Sourced (by bash or POSIX sh) by the scripts, the desktop tests and wine-run, which need an X
# server of their own; run as "xvfb.sh WIDTHxHEIGHT COMMAND...", it runs COMMAND on one and
# stops it afterwards.
#
# start_xvfb WORK WIDTHxHEIGHT starts Xvfb with one screen of that size on a display number it
# picks itself (or on HALVERN_TEST_X_DISPLAY, ":85", where that is set), waits until it answers,
# exports DISPLAY and sets xvfb_pid; its log is WORK/xvfb.log. The caller stops it.
start_xvfb() {
    local work=$1 size=$2 display=${HALVERN_TEST_X_DISPLAY:-}
    if [ -n "$display" ]; then
        Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp -noreset </dev/null \
            >"$work/xvfb.log" 2>&1 &
    else
        Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
            </dev/null >"$work/xvfb.log" 2>&1 &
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

if [ "$(basename -- "$0")" = xvfb.sh ]; then
    set -euo pipefail
    if [ $# -lt 2 ]; then
        echo "usage: xvfb.sh WIDTHxHEIGHT COMMAND..." >&2
        exit 2
    fi
    xvfb_work=$(mktemp -d "${TMPDIR:-/tmp}/halvern-xvfb.XXXXXX")
    xvfb_pid=
    command_pid=
    stop_all() {
        local pid
        for pid in $command_pid $xvfb_pid; do
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        done
        rm -rf "$xvfb_work"
    }
    trap stop_all EXIT
    trap 'exit 1' INT TERM HUP
    start_xvfb "$xvfb_work" "$1"
    shift
    # In the background, so that a signal to this script ends the command too.
    "$@" <&0 &
    command_pid=$!
    status=0
    wait "$command_pid" || status=$?
    command_pid=
    exit "$status"
fi
