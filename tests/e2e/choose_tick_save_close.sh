#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb beside a prepared store, chooses a task in the selector,
# ticks two lessons, presses "保存并更新", closes the window with Escape, then checks the store file and
# the exit code. Leaves a screenshot in the artifacts folder.
# Usage: choose_tick_save_close.sh <quorlin binary> <artifacts folder>
set -euo pipefail
# The store beside the copied binary is the one under test, whatever the caller's environment names.
unset QUORLIN_STORE
binary=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$binary" "$work/quorlin"
store="$work/Quorlin配置文件.ini"
printf '[%s]\r\n%s=%s\r\n%s=\r\n[%s]\r\n%s=%s\r\n%s=\r\n' \
  英语语法 目录 '第1课 时态|第2课 从句|第3课 虚拟语气' 已完成 \
  高等数学 目录 '极限|导数' 已完成 | iconv -f UTF-8 -t GBK >"$store"

if [ -z "${QUORLIN_E2E_INSIDE:-}" ]; then
  export QUORLIN_E2E_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$binary" "$artifacts"
fi

"$work/quorlin" &
app=$!

source "$(dirname "$0")/window_steps.sh"
find_main_window

# The first task; space ticks its first row, Down moves to the second, space ticks it.
choose_first_task
xdotool key --window "$window" space Down space
sleep 0.2
# 按钮5 "保存并更新" at (467,416) 104x32; the save is done when the store file is replaced.
before=$(stat -c %i "$store")
click 519 432
wait_replaced "$store" "$before"
import -window root "$artifacts/after-save.png" 2>/dev/null || true
close_main_window

status=0
wait "$app" || status=$?
if [ "$status" -ne 0 ]; then
  echo "quorlin exited with $status" >&2
  exit 1
fi
completed=$(iconv -f GBK -t UTF-8 "$store" | tr -d '\r' | sed -n '3p')
if [ "$completed" != "已完成=0,1" ]; then
  echo "expected 已完成=0,1 in the first task, found: $completed" >&2
  iconv -f GBK -t UTF-8 "$store" >&2
  exit 1
fi
echo "e2e: chose, ticked two lessons, saved and closed; store holds $completed"
