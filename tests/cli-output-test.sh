#!/usr/bin/env bash
# halvern-cli where its output cannot be written, as the real program in a real shell: to a
# full disk (/dev/full) and into a pipe whose reader has gone. Each must end with status 1 and
# say so on stderr, not end silently or by a signal.
#   cli-output-test.sh HALVERN_CLI WORK
set -euo pipefail
cli=$1 work=$2
source "$(dirname "$0")/support/harness.sh"
rm -rf "$work"
mkdir -p "$work"
remedy="; write it to a disk with room, or to a reader that takes it all."

status=0
"$cli" elements --z0 50 --f0 1.88 >/dev/full 2>"$work/full.err" || status=$?
check "a full disk: status 1 (got $status)" [ "$status" -eq 1 ]
check "a full disk is named" grep -qxF \
    "halvern-cli: the output could not be written (No space left on device)$remedy" "$work/full.err"

# 100 001 lines: far more than a pipe holds, so the program writes after head has gone.
status=0
{
    "$cli" touchstone --z0 50 --f0 1.88 --network pi6 --points 100001 2>"$work/pipe.err" ||
        status=$?
    echo "$status" >"$work/pipe.status"
} | head -c 10 >/dev/null
status=$(cat "$work/pipe.status")
check "a closed pipe: status 1 (got $status)" [ "$status" -eq 1 ]
check "a closed pipe is named" grep -qxF \
    "halvern-cli: the output could not be written (Broken pipe)$remedy" "$work/pipe.err"
