#!/usr/bin/env bash
# What Wine would write into the real home for a prefix's shortcuts: the menu builder's menu
# entries, icons and MIME types under .local/share, its menus under .config. A Windows test run
# must leave all of it as it was; the listing holds each file's type, size and time.
#   home-unchanged.sh record LISTING    before the run
#   home-unchanged.sh compare LISTING   after it: fails, naming what changed
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
mode=$1 listing=$2
list() {
    local dir
    for dir in "$HOME/.local/share" "$HOME/.config/menus"; do
        if [ -d "$dir" ]; then find "$dir" -printf '%p %y %s %T@\n'; fi
    done | LC_ALL=C sort
}
case $mode in
record)
    mkdir -p "$(dirname "$listing")"
    list >"$listing"
    echo "$HOME/.local/share and $HOME/.config/menus: $(wc -l <"$listing") entries recorded"
    ;;
compare)
    if changes=$(list | diff "$listing" -); then
        echo "$HOME/.local/share and $HOME/.config/menus are as they were before the Windows tests"
    else
        echo "< before, > after:"
        sed 's/^/  /' <<<"$changes"
        fail "the Windows tests changed the real home ($HOME), as above"
    fi
    ;;
*)
    echo "usage: home-unchanged.sh record|compare LISTING" >&2
    exit 2
    ;;
esac
