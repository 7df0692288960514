#!/usr/bin/env bash
# A program of the folder is built as Windows expects of one today: relocatable at a random
# 64-bit address (DYNAMIC_BASE, HIGH_ENTROPY_VA), its data not executable (NX_COMPAT); with the
# version resource Explorer shows, its own file name in it (the shipper's values only where they
# are set); with a manifest for Windows 10 and 11 and the user's own rights. The window
# (halvern.exe) declares the DPI awareness Qt asks for and has an icon of every size Windows asks
# for at 100 to 200 %, as the .ico beside it has; the console program (halvern-cli.exe) takes its
# arguments in UTF-8, its manifest's code page.
#   check-exe.sh OBJDUMP PROGRAM.EXE window HALVERN.ICO PRODUCT VERSION company=[NAME]
#                copyright=[TEXT] SIZES...
#   check-exe.sh OBJDUMP PROGRAM.EXE console - PRODUCT VERSION company=[NAME] copyright=[TEXT]
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
objdump=$1 exe=$2 kind=$3 ico=$4 product=$5 version=$6 company=${7#company=}
copyright=${8#copyright=}
shift 8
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
    "OriginalFilename=$(basename "$exe")" "CompanyName=$company" "LegalCopyright=$copyright"; do
    key=${entry%%=*} want=${entry#*=}
    if [ -z "$want" ]; then
        grep -qx "$key" <<<"$strings" && problem "has a $key, \"$(value_of "$key")\", that no one set"
    elif [ "$(value_of "$key")" != "$want" ]; then
        problem "has no $key \"$want\""
    fi
done

manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" 2>/dev/null | tr -d '\r' || true)
[ -n "$manifest" ] || problem "has no application manifest"
wanted=('<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
    '<requestedExecutionLevel level="asInvoker"')
if [ "$kind" = window ]; then
    wanted+=('<dpiAware[^>]*>true/pm</dpiAware>'
        '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>')
else
    wanted+=('<activeCodePage[^>]*>UTF-8</activeCodePage>')
fi
for want in "${wanted[@]}"; do
    grep -q "$want" <<<"$manifest" || problem "its manifest lacks $want"
done

icon_sizes() { # ICO: the widths of its images, one a line, in order
    icotool -l "$1" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' '
}
if [ "$kind" = window ]; then
    make_work exe-icon
    wrestool -x --type=14 "$exe" >"$work/exe.ico" 2>/dev/null || true
    for file in "$work/exe.ico" "$ico"; do
        have=" $(icon_sizes "$file")"
        for size in "${sizes[@]}"; do
            [[ $have == *" $size "* ]] || problem "$(basename "$file")'s icon has no $size x $size image (it has${have})"
        done
    done
fi

[ "$harness_failures" -gt 0 ] ||
    echo "$exe: DYNAMIC_BASE, NX_COMPAT, HIGH_ENTROPY_VA; $product $version; its manifest${sizes:+; icons of ${sizes[*]}}"
