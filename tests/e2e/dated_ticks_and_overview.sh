#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb beside a prepared store, ticks two lessons of a task and
# presses "保存并更新": the store must then date both ticks with today. Ctrl+H then opens "进度总览";
# Escape closes it, and Escape the main window, which ends with exit code 0.
# Leaves a screenshot of the overview in the artifacts folder.
# Usage: dated_ticks_and_overview.sh <quorlin binary> <artifacts folder>
set -euo pipefail
binary=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$binary" "$work/quorlin"
store="$work/Quorlin配置文件.ini"
printf '[%s]\r\n%s=%s\r\n%s=2\r\n' 英语语法 目录 '第1课 时态|第2课 从句|第3课 虚拟语气|第4课 倒装' 已完成 |
  iconv -f UTF-8 -t GBK >"$store"

if [ -z "${QUORLIN_E2E_INSIDE:-}" ]; then
  export QUORLIN_E2E_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$binary" "$artifacts"
fi

"$work/quorlin" &
app=$!
fail() {
  echo "$1" >&2
  import -window root "$artifacts/dated-ticks-failure.png" 2>/dev/null || true
  kill "$app" 2>/dev/null || true
  exit 1
}
# Polls until a visible window with this title is mapped; prints its id.
find_window() {
  for _ in $(seq 1 200); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  fail "window '$1' did not appear"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

window=$(find_window "TovrinKelmora")
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# 组合框1: choose the task below the placeholder; tick the first two rows of 超级列表框1 and save.
click 76 26
sleep 0.3
xdotool key --window "$window" Down Return
sleep 0.3
click 60 58
xdotool key --window "$window" space Down space
sleep 0.2
before=$(stat -c %i "$store")
click 519 432
for _ in $(seq 1 200); do
  [ "$(stat -c %i "$store")" != "$before" ] && break
  sleep 0.05
done
today=$(date +%F)
lines=$(iconv -f GBK -t UTF-8 "$store" | tr -d '\r')
# Row 2 was ticked before ticks were dated; rows 0 and 1 are new today.
echo "$lines" | grep -qx '已完成=0,1,2' || fail "expected 已完成=0,1,2, found: $lines"
echo "$lines" | grep -qx "完成日期=$today,$today,-" || fail "expected 完成日期=$today,$today,-, found: $lines"

xdotool key --window "$window" ctrl+h
overview=$(find_window "进度总览")
sleep 0.5
import -window root "$artifacts/overview.png" 2>/dev/null || true
xdotool windowfocus --sync "$overview"
xdotool key Escape
for _ in $(seq 1 200); do
  xdotool search --onlyvisible --name "进度总览" >/dev/null 2>&1 || break
  sleep 0.05
done
xdotool search --onlyvisible --name "进度总览" >/dev/null 2>&1 && fail "Escape did not close the overview"

xdotool windowfocus --sync "$window"
xdotool key --window "$window" Escape 2>/dev/null || true
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "quorlin exited with $status"
echo "e2e: saved two ticks dated $today, opened the overview by Ctrl+H and closed it by Escape"
