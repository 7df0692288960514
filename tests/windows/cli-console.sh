#!/usr/bin/env bash
# halvern-cli.exe and non-ASCII text: an argument with "×" in it comes back in its message
# whole, in a console of its own (written in UTF-16, the console's code page left as it was)
# and through a pipe (in UTF-8).
#   cli-console.sh WINE_RUN CONSOLE_PROBE HALVERN_CLI
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
wine_run=$1 probe=$2 cli=$3
want='Z0 "5×0" is not a number'

seen=$("$wine_run" "$probe" "Z:${cli//\//\\}" elements --z0 5×0 --f0 1 | tr -d '\r')
echo "in a console:"
sed 's/^/  /' <<<"$seen"
# The console wraps at its width: the message is looked for in its lines joined.
check "the console shows $want" grep -qF "$want" <<<"$(tr -d '\n' <<<"$seen")"
check "... with status 2, and the console's code page as it was" \
    grep -qx 'status 2 code-page \([0-9]*\) \1' <<<"$seen"

piped=$("$wine_run" "$cli" elements --z0 5×0 --f0 1 2>&1 >/dev/null | tr -d '\r') || true
echo "through a pipe: $piped"
check "a pipe carries it in UTF-8" grep -qF "$want" <<<"$piped"
