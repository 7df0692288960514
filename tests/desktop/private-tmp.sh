#!/usr/bin/env bash
# Runs COMMAND in mount and network namespaces of its own, with an empty /tmp of its own in
# which only the folders KEEP... (those of them under /tmp) stay visible. mutter and KWin start
# Xwayland on the first free display from :0 and take no number: there it is a display that no
# other test, run at the same time, can have. Needs root.
# Usage: private-tmp.sh KEEP... -- COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
keep=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    keep+=("$(realpath "$1")")
    shift
done
[ $# -ge 2 ] || {
    echo "usage: private-tmp.sh KEEP... -- COMMAND [ARGUMENT...]" >&2
    exit 2
}
shift

[ "$(id -u)" -eq 0 ] || fail "private-tmp.sh: mount and network namespaces need root"
# The new /tmp is made beside the old one and moved over it, so that what is kept can be bound
# into it first. The empty folder it was made in is left in the old /tmp, and removed here.
stage=$(mktemp -d /tmp/halvern-private-tmp.XXXXXX)
on_exit rmdir "$stage"
status=0
unshare --mount --net -- bash -euo pipefail -c '
    stage=$1
    shift
    mount -t tmpfs -o mode=1777 halvern-tmp "$stage"
    while [ "$1" != -- ]; do
        case $1 in /tmp/*)
            mkdir -p "$stage/${1#/tmp/}"
            mount --bind "$1" "$stage/${1#/tmp/}" ;;
        esac
        shift
    done
    shift
    mount --move "$stage" /tmp
    export TMPDIR=/tmp
    exec "$@"' private-tmp "$stage" "${keep[@]}" -- "$@" || status=$?
exit "$status"
