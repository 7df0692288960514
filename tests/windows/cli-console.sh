#!/usr/bin/env bash
# halvern-cli.exe's output on Windows: an argument with "×" in it comes back in its message
# whole, in a console of its own (written in UTF-16, the console's code page left as it was)
# and through a pipe (in UTF-8); output to a full disk fails with status 1 and the system's
# reason.
#   cli-console.sh WINE_RUN CONSOLE_PROBE HALVERN_CLI
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
wine_run=$1 probe=$2 cli=$3
want='Z0 "5×0" is not a number'
windows_cli="Z:${cli//\//\\}"

seen=$("$wine_run" "$probe" "$windows_cli" elements --z0 5×0 --f0 1 | tr -d '\r')
echo "in a console:"
sed 's/^/  /' <<<"$seen"
# The console wraps at its width: the message is looked for in its lines joined.
check "the console shows $want" grep -qF "$want" <<<"$(tr -d '\n' <<<"$seen")"
check "... with status 2, and the console's code page as it was" \
    grep -qx 'status 2 code-page \([0-9]*\) \1' <<<"$seen"

piped=$("$wine_run" "$cli" elements --z0 5×0 --f0 1 2>&1 >/dev/null | tr -d '\r') || true
echo "through a pipe: $piped"
check "a pipe carries it in UTF-8" grep -qF "$want" <<<"$piped"

status=0
full=$("$wine_run" cmd /c "$windows_cli elements --z0 1:20000:1 --f0 1:3:1 --format csv > Z:\\dev\\full" \
    2>&1 | tr -d '\r') || status=$?
echo "to a full disk: $full"
check "a full disk: status 1 (it gave $status) and the reason" \
    eval 'test $status -eq 1 && grep -qF "could not be written (No space left on device)" <<<"$full"'
