#!/usr/bin/env bash
# halvern-cli's bash completion under Debian's bash-completion, as bash calls it: each command
# line up to the cursor, split as bash splits it, and the words it must offer.
#   bash-completion-test.sh COMPLETION_FILE WORK
# Not under set -e or -u: bash-completion's functions are not written for them, and a completion
# function returns 1 where it has completed file names.
completion=$1 work=$2
source "$(dirname "$0")/support/harness.sh"
[ -f /usr/share/bash-completion/bash_completion ] ||
    fail "bash-completion is not installed; scripts/install-deps installs it"
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"
rm -rf "$work" && mkdir -p "$work" && cd "$work" && touch plot.svg pi3.s2p ||
    fail "no work folder $work"

# offers LINE EXPECTED: what completing LINE offers, sorted, against EXPECTED. bash breaks words at
# = and > (COMP_WORDBREAKS) as well as at blanks.
offers() {
    local line=$1 expected=$2 got
    COMP_LINE=$line COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$(sed -E 's/(=|>)/ \1 /g' <<<"$line")"
    [[ $line == *' ' || $line == *'=' || $line == *'>' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _halvern_cli halvern-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
    expected=$(printf '%s\n' $expected | sort | paste -sd' ')
    [ "$got" = "$expected" ] || fail_later "[$line] offers \"$got\", not \"$expected\""
}

offers 'halvern-cli ' 'elements parameters netlist touchstone plot --help --version'
offers 'halvern-cli p' 'parameters plot'
offers 'halvern-cli elements --' '--z0 --f0 --format --digits --significant --help'
offers 'halvern-cli parameters --' '--ls --cp --format --digits --significant --help'
offers 'halvern-cli netlist --' '--z0 --f0 --network --subckt --from --to --points --help'
offers 'halvern-cli touchstone --' '--z0 --f0 --network --from --to --points --help'
offers 'halvern-cli plot --' '--z0 --f0 --network --from --to --points --help'
# Options already given, in either spelling, are left out.
offers 'halvern-cli plot --z0 50 --' '--f0 --network --from --to --points --help'
offers 'halvern-cli plot --z0=50 --f0 1.88 --' '--network --from --to --points --help'
offers 'halvern-cli elements --format csv --digits 3 --z0 50 --f0 1 --' '--significant --help'
# Values.
offers 'halvern-cli elements --format ' 'text csv json'
offers 'halvern-cli elements --format=j' 'json'
offers 'halvern-cli netlist --network p' 'pi3 pi3-traps pi6 pi6-traps'
offers 'halvern-cli netlist --network=pi6' 'pi6 pi6-traps'
offers 'halvern-cli elements --z0 ' ''
# File names after a redirection.
offers 'halvern-cli plot --z0 50 --f0 1.88 > pl' 'plot.svg'
offers 'halvern-cli touchstone --z0 50 --f0 1.88 --network pi3 > ' 'pi3.s2p plot.svg'
offers 'halvern-cli plot --z0 50 --f0 1.88 >' 'pi3.s2p plot.svg'

[ "$harness_failures" -gt 0 ] || echo "every line offers what it must"
