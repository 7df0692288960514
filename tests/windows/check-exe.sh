#!/usr/bin/env bash
# halvern.exe is built as Windows expects of a program today: relocatable at a random 64-bit
# address (DYNAMIC_BASE, HIGH_ENTROPY_VA), its data not executable (NX_COMPAT), and with the
# version resource Explorer shows.
#   check-exe.sh OBJDUMP HALVERN.EXE PRODUCT VERSION
set -euo pipefail
objdump=$1 exe=$2 product=$3 version=$4
status=0
headers=$("$objdump" -p "$exe")
for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA; do
    grep -qw "$flag" <<<"$headers" || { echo "$exe lacks $flag"; status=1; }
done
# The resource's keys and values are UTF-16 strings, each value after its key.
strings=$(strings -el "$exe")
for entry in "FileVersion $version" "ProductVersion $version" "ProductName $product"; do
    key=${entry%% *} want=${entry#* }
    [ "$(grep -x -m1 -A1 "$key" <<<"$strings" | sed -n 2p)" = "$want" ] ||
        { echo "$exe has no $key \"$want\""; status=1; }
done
[ $status -eq 0 ] && echo "$exe: DYNAMIC_BASE, NX_COMPAT, HIGH_ENTROPY_VA; $product $version"
exit $status
