#!/usr/bin/env bash
# The form's size that the shell tests take from harness.sh is the window's.
# Usage: form-size.sh HALVERN_FORM_POINTS
set -euo pipefail
source "$(dirname "$0")/harness.sh"
said=$("$1") || fail "$1 failed"
window=$(sed -n 's/^form //p' <<<"$said")
[ "$window" = "$form_width $form_height" ] ||
    fail "harness.sh has the form at $form_width x $form_height, the window is \"$window\": set form_width and form_height to the window's"
echo "the form is $form_width x $form_height, as the window is"
