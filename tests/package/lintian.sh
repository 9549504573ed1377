#!/usr/bin/env bash
# Runs lintian on the one .deb in the package folder; fails on any error, shows the warnings.
# Usage: lintian.sh <lintian> <package folder>
set -euo pipefail
lintian=$1
debs=("$2"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb in $2" >&2; exit 1; }
# Lintian warns that it runs as root, which the test machines are.
"$lintian" --fail-on error --no-tag-display-limit "${debs[0]}" 2> >(grep -v 'root privileges' >&2)
echo "lintian: no error in $(basename "${debs[0]}")"
