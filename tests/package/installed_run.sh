#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root with dpkg-deb -x, starts the packaged quorlin under Xvfb
# with a fresh home, imports a plan through the real note and file dialog and closes the window; then
# checks that the store was written in the per-user data folder and nothing beside the executable.
# Leaves a screenshot in the artifacts folder.
# Usage: installed_run.sh <package folder> <artifacts folder> <application id>
set -euo pipefail
if [ -z "${QUORLIN_PACKAGE_INSIDE:-}" ]; then
  export QUORLIN_PACKAGE_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
packages=$1
artifacts=$2
id=$3
mkdir -p "$artifacts"
debs=("$packages"/*.deb)
work=$(mktemp -d)
trap 'kill ${app:-} 2>/dev/null || true; rm -rf "$work"' EXIT

root=$work/root
home=$work/home
mkdir -p "$home"
dpkg-deb -x "${debs[0]}" "$root"
for file in usr/bin/quorlin "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/48x48/apps/$id.png" \
    usr/share/man/man1/quorlin.1.gz usr/share/doc/quorlin/copyright usr/share/doc/quorlin/changelog.gz; do
  [ -f "$root/$file" ] || { echo "the package lacks /$file" >&2; exit 1; }
done
installed=$(cd "$root" && find . | sort)
plan=$work/grammar.txt
printf '第1课 时态\r\n第2课 从句\r\n' >"$plan"

# A fresh home: no store anywhere yet, and nothing names one.
env -u QUORLIN_STORE -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/quorlin" &
app=$!

# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
find_main_window
# 按钮_导入任务 "导入任务" at (699,280) 80x32: a note, then the file dialog, which has the file name field
# focused; typing the plan's path and Return imports it.
click 739 296
note=$(find_window "信息：")
# The note closes on the key press; the release then meets no window, which xdotool reports.
xdotool key --window "$note" Return 2>/dev/null || true
dialog=$(find_window "打开")
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 5 "$plan"
# The first Return may only take the completer's suggestion of the same file: press until it is gone.
for _ in $(seq 1 20); do
  xdotool search --onlyvisible --name "打开" >/dev/null 2>&1 || break
  xdotool key Return
  sleep 0.2
done

store="$home/.local/share/Quorlin/Quorlin配置文件.ini"
for _ in $(seq 1 200); do
  [ -s "$store" ] && break
  sleep 0.05
done
import -window root "$artifacts/after-import.png" 2>/dev/null || true
close_main_window
for _ in $(seq 1 200); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$app" 2>/dev/null; then
  echo "quorlin did not close on Escape" >&2
  exit 1
fi
status=0
wait "$app" || status=$?
app=
if [ "$status" -ne 0 ]; then
  echo "quorlin exited with $status" >&2
  exit 1
fi
if [ ! -f "$store" ]; then
  echo "no store in the per-user data folder; the home holds:" >&2
  (cd "$home" && find . >&2)
  exit 1
fi
expected=$(printf '[grammar]\r\n目录=第1课 时态|第2课 从句\r\n已完成=\r\n')
if [ "$(iconv -f GBK -t UTF-8 "$store")" != "$expected" ]; then
  echo "the store holds:" >&2
  iconv -f GBK -t UTF-8 "$store" >&2
  exit 1
fi
if [ "$(cd "$root" && find . | sort)" != "$installed" ]; then
  echo "files appeared in the installed tree:" >&2
  diff <(echo "$installed") <(cd "$root" && find . | sort) >&2 || true
  exit 1
fi
echo "package: the installed quorlin imported a plan into $store and wrote nothing beside itself"
