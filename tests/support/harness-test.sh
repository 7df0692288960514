#!/usr/bin/env bash
# The shell tests' harness itself: each way a test can end gives its status, its one FAIL line
# and every clean-up, the last registered first.
# Usage: harness-test.sh
set -euo pipefail
harness=$(cd "$(dirname "$0")" && pwd)/harness.sh
source "$harness"
make_work harness-test

# BODY run as a test script after the harness and two clean-ups: status, stderr and the
# clean-ups that ran, in $status, $said and $cleaned.
run_test() {
    status=0
    bash -c "set -euo pipefail
source '$harness'
note() { echo \$1 >>'$work/cleaned'; }
on_exit note first
on_exit note second
$1" >/dev/null 2>"$work/said" || status=$?
    said=$(cat "$work/said") cleaned=$(tr '\n' ' ' <"$work/cleaned" 2>/dev/null || true)
    rm -f "$work/cleaned"
}
# NAME BODY STATUS STDERR
expect() {
    run_test "$2"
    check "$1: status $3, the clean-ups last first, on stderr \"$4\"" \
        test "$status" = "$3" -a "$cleaned" = "second first " -a "$said" = "$4"
    [ "$status" = "$3" ] && [ "$cleaned" = "second first " ] && [ "$said" = "$4" ] ||
        echo "  it gave status $status, the clean-ups \"$cleaned\", on stderr \"$said\""
}
expect "a pass" "true" 0 ""
expect "fail" "fail 'no window'; echo after" 1 "FAIL: no window"
expect "an unchecked command" "true
false" 1 "FAIL: bash:7: false ended with status 1"
expect "fail_later" "fail_later one; fail_later two; true" 1 $'FAIL: one\nFAIL: two\nFAIL: failures above: 2'
expect "check" "check yes true; check no false" 1 $'FAIL: no\nFAIL: failures above: 1'
expect "a signal" "kill -TERM \$\$" 1 "FAIL: stopped by a signal"

# A process it was asked to stop is gone by the end.
run_test "sleep 60 & echo \$! >'$work/pid'; stop_at_exit \$!; fail stopped"
gone() {
    ! kill -0 "$(cat "$work/pid")" 2>/dev/null
}
check "stop_at_exit: the process is gone when the test has ended" gone

# Every shell test reports and cleans up through it: each sources it (or tests/desktop/lib.sh,
# which does) and sets no trap of its own.
tests=$(cd "$(dirname "$harness")/.." && pwd)
while read -r script; do
    grep -qE '^\s*(source|\.) .*(harness\.sh|lib\.sh|\$harness)' "$script" ||
        fail_later "${script#"$tests"/} does not source tests/support/harness.sh"
    ! grep -qE '^\s*trap ' "$script" ||
        fail_later "${script#"$tests"/} sets a trap of its own: register its clean-up with on_exit"
done < <(find "$tests" -name '*.sh' ! -path '*/support/harness.sh' | sort)
[ "$harness_failures" -gt 0 ] || echo "ok: every shell test sources the harness and sets no trap"
