#!/usr/bin/env bash
# Runs a Windows program under Wine and passes on its output and exit status.
# Usage: wine-run.sh program.exe [arguments...]   (WINEPREFIX: the Wine folder to use)
#
# Wine's output goes to a file first: the helper processes it starts (wineserver, services) live on after
# the program and would keep a pipe open, so that whoever reads it (ctest) would wait for them.
set -uo pipefail
wine=${WINE64:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
export WINEDEBUG=${WINEDEBUG:--all}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$wine" "$@" >"$log" 2>&1 </dev/null
status=$?
cat "$log"
exit $status
