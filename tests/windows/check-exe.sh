#!/usr/bin/env bash
# halvern.exe is built as Windows expects of a program today: relocatable at a random 64-bit
# address (DYNAMIC_BASE, HIGH_ENTROPY_VA), its data not executable (NX_COMPAT); with the version
# resource Explorer shows (the shipper's values only where they are set); with a manifest that
# declares the DPI awareness Qt asks for, Windows 10 and 11, and the user's own rights; and with
# an icon of every size Windows asks for at 100 to 200 %, as the .ico beside it has.
#   check-exe.sh OBJDUMP HALVERN.EXE HALVERN.ICO PRODUCT VERSION company=[NAME] copyright=[TEXT]
#                SIZES...
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
objdump=$1 exe=$2 ico=$3 product=$4 version=$5 company=${6#company=} copyright=${7#copyright=}
shift 7
sizes=("$@")
problem() { fail_later "$exe: $*"; }

headers=$("$objdump" -p "$exe")
for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA; do
    grep -qw "$flag" <<<"$headers" || problem "lacks $flag"
done

# The resource's keys and values are UTF-16 strings, each value after its key.
strings=$(strings -el "$exe")
value_of() { grep -x -m1 -A1 "$1" <<<"$strings" | sed -n 2p; }
for entry in "FileVersion=$version" "ProductVersion=$version" "ProductName=$product" \
    "CompanyName=$company" "LegalCopyright=$copyright"; do
    key=${entry%%=*} want=${entry#*=}
    if [ -z "$want" ]; then
        grep -qx "$key" <<<"$strings" && problem "has a $key, \"$(value_of "$key")\", that no one set"
    elif [ "$(value_of "$key")" != "$want" ]; then
        problem "has no $key \"$want\""
    fi
done

manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" 2>/dev/null | tr -d '\r' || true)
[ -n "$manifest" ] || problem "has no application manifest"
for want in '<dpiAware[^>]*>true/pm</dpiAware>' \
    '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
    '<requestedExecutionLevel level="asInvoker"'; do
    grep -q "$want" <<<"$manifest" || problem "its manifest lacks $want"
done

icon_sizes() { # ICO: the widths of its images, one a line, in order
    icotool -l "$1" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' '
}
make_work exe-icon
wrestool -x --type=14 "$exe" >"$work/exe.ico" 2>/dev/null || true
for file in "$work/exe.ico" "$ico"; do
    have=" $(icon_sizes "$file")"
    for size in "${sizes[@]}"; do
        [[ $have == *" $size "* ]] || problem "$(basename "$file")'s icon has no $size x $size image (it has${have})"
    done
done

[ "$harness_failures" -gt 0 ] ||
    echo "$exe: DYNAMIC_BASE, NX_COMPAT, HIGH_ENTROPY_VA; $product $version; its manifest; icons of ${sizes[*]}"
