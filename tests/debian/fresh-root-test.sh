#!/usr/bin/env bash
# The Debian packages as a user gets them: on a fresh Debian 12 root, the console program's
# installed alone, with no display library, and run; then the window's, with nothing but its own
# Depends, the installed program opened there as an ordinary user on an Xvfb of its own and its
# window compared with the reference pixel for pixel; then both purged, leaving nothing of them
# (inside-root.sh does each step in the root).
#   fresh-root-test.sh DEB CLI_DEB DEBIAN_ROOT_SCRIPT EXPECTED.png WINDOW_MATCHES.py WORK
# The root is made from the cached base that scripts/debian-root makes once per machine, in the
# cache's file system, which allows the device nodes that apt and dpkg need. Needs root, or sudo.
# HALVERN_TEST_X_DISPLAY (":61") fixes the Xvfb display; by default Xvfb picks a free one.
set -euo pipefail
deb=$1 cli_deb=$2 debian_root=$3 expected=$4 window_matches=$5 work=$6
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/harness.sh"

if [ "$(id -u)" -eq 0 ]; then
    as_root() { "$@"; }
elif command -v sudo >/dev/null; then
    as_root() { sudo "$@"; }
else
    fail "the package test needs root or sudo to make the fresh Debian root"
fi
base=$("$debian_root" --path)
[ -f "$base" ] ||
    fail "there is no fresh-root base at $base; make it with scripts/debian-root (once per machine)"
cache=$(dirname "$base")

as_root rm -rf "$work"
mkdir -p "$work"
# What the host side starts (Xvfb and its GL among them) keeps its caches here, not in the home.
export HOME=$work/home XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CACHE_HOME"
# The root's mounts live in the namespace of the run, which is gone by the end; never delete
# through a mount that is somehow still there.
remove_root() {
    if findmnt -rn -o TARGET | grep -qF "$root"; then
        echo "$root still has mounts; left in place" >&2
    else
        as_root rm -rf --one-file-system "$root"
    fi
}

echo "== the fresh root, from $base"
root=$(as_root mktemp -d "$cache/root.XXXXXX")
on_exit remove_root
as_root tar -xf "$base" -C "$root"
as_root cp -L /etc/resolv.conf "$root/etc/resolv.conf"
as_root cp "$deb" "$cli_deb" "$root/tmp/"
# An ordinary user to run the program as.
as_root sh -c "echo 'designer:x:1000:1000::/home/designer:/bin/sh' >>'$root/etc/passwd'
               echo 'designer:x:1000:' >>'$root/etc/group'
               install -d -o 1000 -g 1000 '$root/home/designer'
               install -d -m 700 -o 1000 -g 1000 '$root/run/user/1000'"

echo "== Xvfb"
start_test_xvfb 1280x1024
display=$DISPLAY
echo "display $display"

# In the background, so that a signal to this script ends it at once: it is stopped at the end.
as_root unshare --mount --pid --fork --kill-child -- "$here/inside-root.sh" \
    "$work" "$root" "$(basename "$deb")" "$(basename "$cli_deb")" "$display" "$cache" \
    "$expected" "$work/window.png" "$window_matches" &
inner=$!
stop_inner() {
    as_root kill "$inner" 2>/dev/null
    wait "$inner" 2>/dev/null
}
on_exit stop_inner
wait "$inner" || exit # its own steps name what failed
echo "debian package test: passed"
