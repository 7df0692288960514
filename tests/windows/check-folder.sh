#!/usr/bin/env bash
# The installed folder holds exactly the files a Windows user needs, and every DLL that one of
# them imports is either among them or part of Windows.
#   check-folder.sh OBJDUMP FOLDER SYSTEM_DLLS_LIST FILE...
set -euo pipefail
source "$(dirname "$0")/../support/harness.sh"
objdump=$1 folder=$2 system_list=$3
shift 3
expected=$(printf '%s\n' "$@" | sort)
found=$(cd "$folder" && find . -type f -printf '%P\n' | sort)
if [ "$found" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$found") | sed -n 's/^</  missing:/p; s/^>/  extra:  /p' || true
    fail_later "the folder holds other files than it should (above)"
fi

system=$(grep -v '^#' "$system_list" | tr 'A-Z' 'a-z')
shipped=$(sed 's|.*/||' <<<"$found" | tr 'A-Z' 'a-z')
while read -r file; do
    case $file in *.exe | *.dll) ;; *) continue ;; esac
    imports=$("$objdump" -p "$folder/$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    [ -n "$imports" ] || fail_later "$file: objdump found no imports"
    for dll in $imports; do
        name=$(echo "$dll" | tr 'A-Z' 'a-z')
        case $name in api-ms-win-*) continue ;; esac
        grep -qxF "$name" <<<"$shipped" || grep -qxF "$name" <<<"$system" ||
            fail_later "$file imports $dll, which is neither shipped nor part of Windows"
    done
done <<<"$found"
[ "$harness_failures" -gt 0 ] || echo "$(wc -l <<<"$found") files, each import shipped or part of Windows"
