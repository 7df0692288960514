#!/usr/bin/env bash
# Run by fresh-root-test.sh, as root, in a mount and PID namespace of its own, so that its
# mounts and every process started in the root end with it, whatever happens: installs the
# package in the fresh root with apt-get, nothing else first; checks its menu entry and
# metainfo; runs the console program; opens the installed program as an ordinary user on the
# given X display and compares its window with the reference; purges the package and checks
# that nothing of it is left.
#   inside-root.sh WORK ROOT DEB DISPLAY CACHE EXPECTED.png OUT.png WINDOW_MATCHES.py
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
work=$1 root=$2 deb=$3 display=$4 cache=$5 expected=$6 out=$7 window_matches=$8
mount -t proc proc "$root/proc"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

echo "== installing with apt-get, nothing else first"
in_root apt-get -q update >/dev/null
if ! in_root sh -c "cd /tmp && apt-get -q -y install --no-install-recommends ./$deb" \
    >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    fail "apt-get could not install $deb (its output above)"
fi
echo "installed $deb and the $(($(grep -c '^Setting up' "$work/apt.log") - 1)) packages it needs"
in_root apt-get -q autoclean >/dev/null # keeps the download cache to what the archive still has
in_root dpkg-query -L halvern | grep -vx '/\.' >"$work/files"
entry=$root/usr/share/applications/org.halvern.Halvern.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=/usr/bin/halvern' "$entry" ||
    fail "the menu entry does not start /usr/bin/halvern: $(grep '^Exec=' "$entry")"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.halvern.Halvern.metainfo.xml"

echo "== the installed console program"
in_root /usr/bin/halvern-cli --version
# The opening design as the window shows it; a bad number refused with the window's message.
line=$(in_root /usr/bin/halvern-cli elements --z0 50 --f0 1.88 --format csv | tail -n1)
[ "$line" = "50,1.88,4.23,1.69,1.27,1.41,2.99,0.70,1.75,1.20,0.53,3.41,0.90,2.00" ] ||
    fail "halvern-cli gave \"$line\" for Z0 50, F0 1.88"
status=0
in_root /usr/bin/halvern-cli elements --z0 50 --f0 1,88 >"$work/cli.out" 2>"$work/cli.err" || status=$?
if [ "$status" -ne 2 ] || [ -s "$work/cli.out" ] || ! grep -q 'F0 "1,88" is not a number' "$work/cli.err"; then
    cat "$work/cli.out" "$work/cli.err" >&2
    fail "halvern-cli took F0 \"1,88\" with status $status (its output above)"
fi
echo "halvern-cli gives the window's values and refuses a bad number with status 2"

echo "== the installed program, as an ordinary user"
chroot --userspec=1000:1000 "$root" env -i HOME=/home/designer LANG=C.UTF-8 \
    PATH=/usr/bin:/bin DISPLAY="$display" XDG_RUNTIME_DIR=/run/user/1000 \
    /usr/bin/halvern >"$work/halvern.log" 2>&1 &
program=$!
stop_at_exit "$program"
window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --classname halvern) ||
    fail "no window mapped within 30 s; the program said: $(cat "$work/halvern.log")"
window=$(echo "$window" | head -n1)
DISPLAY=$display xwininfo -id "$window" | grep -E 'xwininfo|Width|Height|Map State'
python3 "$window_matches" "$expected" "$out" xwd -display "$display" -silent -id "$window"
kill "$program"
wait "$program" || true
if [ -s "$work/halvern.log" ]; then
    echo "the program said:"
    cat "$work/halvern.log"
fi

echo "== purging"
in_root apt-get -q -y purge halvern >/dev/null
status=$(in_root dpkg-query -W -f='${db:Status-Status}' halvern 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after purging, dpkg still has halvern as $status"
left=()
while read -r path; do
    # A directory another package still owns stays.
    if [ -e "$root$path" ] || [ -L "$root$path" ]; then
        [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
    fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left after purging: ${left[*]}"
echo "purged: nothing of its $(wc -l <"$work/files") paths is left but directories other packages own"
