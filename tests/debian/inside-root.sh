#!/usr/bin/env bash
# Run by fresh-root-test.sh, as root, in a mount and PID namespace of its own, so that its
# mounts and every process started in the root end with it, whatever happens: installs the
# console program's package alone in the fresh root with apt-get, nothing else first, checks
# that it brought no display library and runs it; installs the window's package, checks its
# menu entry and metainfo, opens the installed program as an ordinary user on the given X
# display and compares its window with the reference; purges both packages and checks that
# nothing of them is left.
#   inside-root.sh WORK ROOT DEB CLI_DEB DISPLAY CACHE EXPECTED.png OUT.png WINDOW_MATCHES.py
set -euo pipefail
# This PID namespace's own /proc, in this mount namespace alone, so that ps (which the harness's
# clean-ups ask whether a process has ended) sees the processes here rather than failing.
mount -t proc proc /proc
source "$(dirname "$0")/../support/harness.sh"
work=$1 root=$2 deb=$3 cli_deb=$4 display=$5 cache=$6 expected=$7 out=$8 window_matches=$9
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
# DEB installed with apt-get and nothing it only recommends, its log in $work/LOG.
install_deb() {
    if ! in_root sh -c "cd /tmp && apt-get -q -y install --no-install-recommends ./$1" \
        >"$work/$2" 2>&1; then
        cat "$work/$2" >&2
        fail "apt-get could not install $1 (its output above)"
    fi
    echo "installed $1 and the $(($(grep -c '^Setting up' "$work/$2") - 1)) packages it needs"
}

echo "== the console program's package alone, with apt-get, nothing else first"
in_root apt-get -q update >/dev/null
install_deb "$cli_deb" cli-apt.log
display_libraries=$(in_root dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '
    $1 == "installed" && $2 ~ /qt|libx11|libxcb|wayland|libgl|fontconfig|freetype/ { print $2 }')
[ -z "$display_libraries" ] || fail "halvern-cli brought display libraries:" $display_libraries
echo "no Qt, X11, Wayland, GL or font library is installed"
for file in /usr/share/man/man1/halvern-cli.1.gz /usr/share/doc/halvern-cli/copyright \
    /usr/share/bash-completion/completions/halvern-cli; do
    in_root test -s "$file" || fail "halvern-cli installed no $file"
done
in_root /usr/bin/halvern-cli --version
# The opening design as the window shows it; a bad number refused with the window's message.
line=$(in_root /usr/bin/halvern-cli elements --z0 50 --f0 1.88 --format csv --digits 2 | tail -n1)
[ "$line" = "50,1.88,4.23,1.69,1.27,1.41,2.99,0.70,1.75,1.20,0.53,3.41,0.90,2.00" ] ||
    fail "halvern-cli gave \"$line\" for Z0 50, F0 1.88"
status=0
in_root /usr/bin/halvern-cli elements --z0 50 --f0 1,88 >"$work/cli.out" 2>"$work/cli.err" || status=$?
if [ "$status" -ne 2 ] || [ -s "$work/cli.out" ] || ! grep -q 'F0 "1,88" is not a number' "$work/cli.err"; then
    cat "$work/cli.out" "$work/cli.err" >&2
    fail "halvern-cli took F0 \"1,88\" with status $status (its output above)"
fi
echo "halvern-cli gives the window's values and refuses a bad number with status 2"

echo "== the window's package"
install_deb "$deb" apt.log
in_root apt-get -q autoclean >/dev/null # keeps the download cache to what the archive still has
in_root dpkg-query -L halvern halvern-cli | grep -vx -e '/\.' -e '' | sort -u >"$work/files"
entry=$root/usr/share/applications/org.halvern.Halvern.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=/usr/bin/halvern' "$entry" ||
    fail "the menu entry does not start /usr/bin/halvern: $(grep '^Exec=' "$entry")"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.halvern.Halvern.metainfo.xml"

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
in_root apt-get -q -y purge halvern halvern-cli >/dev/null
for package in halvern halvern-cli; do
    status=$(in_root dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ -z "$status" ] || [ "$status" = not-installed ] ||
        fail "after purging, dpkg still has $package as $status"
done
left=()
while read -r path; do
    # A directory another package still owns stays.
    if [ -e "$root$path" ] || [ -L "$root$path" ]; then
        [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
    fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left after purging: ${left[*]}"
echo "purged: nothing of their $(wc -l <"$work/files") paths is left but directories other packages own"
