#!/usr/bin/env bash
# Looks into both Windows packages without installing them: each carries the read-me written for it (the
# portable one's store beside quorlin.exe, the installed one's in %APPDATA%\Quorlin), only the zip the
# portable marker, and the installer removes its emptied folder in Program Files on uninstalling.
# Usage: package_files.sh <zip> <msi> <folder of the read-me texts>
set -euo pipefail
zip=$1 msi=$2 texts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

unzip -q "$zip" -d "$work/zip"
cmp -s "$work/zip/Quorlin/README.txt" "$texts/README.txt" || fail "the zip's read-me is not the portable one"
[ -f "$work/zip/Quorlin/quorlin-portable" ] || fail "the zip lacks quorlin-portable"

(cd "$work" && mkdir msi && cd msi && msiextract "$msi" >/dev/null)
readme=$(find "$work/msi" -name README.txt)
[ "$(wc -l <<<"$readme")" = 1 ] || fail "the installer holds $(wc -l <<<"$readme") read-me files"
cmp -s "$readme" "$texts/README-installed.txt" || fail "the installer's read-me is not the installed one"
[ -z "$(find "$work/msi" -name quorlin-portable)" ] || fail "the installer carries quorlin-portable"
[ -n "$(find "$work/msi" -name quorlin.exe)" ] || fail "the installer lacks quorlin.exe"

# A RemoveFile row with no file name removes its folder; 2 = on uninstalling.
msiinfo export "$msi" RemoveFile | tr -d '\r' | awk -F'\t' '$3 == "" && $4 == "INSTALLDIR" && $5 == 2 {found = 1}
  END {exit !found}' || fail "the installer does not remove INSTALLDIR on uninstalling"
echo "both packages hold their own read-me; the installer removes its folder"
