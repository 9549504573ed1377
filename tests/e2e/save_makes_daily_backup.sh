#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb beside a prepared store, chooses a task, ticks its first
# lesson, saves with Ctrl+S and checks that the day's copy of the store as it was lies in the folder
# "backups" beside it. Then opens the window of the copies with Ctrl+R, leaves a screenshot of it in the
# artifacts folder and closes both windows.
# Usage: save_makes_daily_backup.sh <quorlin binary> <artifacts folder>
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
prepare "$@"
printf '[%s]\r\n%s=%s\r\n%s=\r\n' 英语语法 目录 '第1课 时态|第2课 从句|第3课 虚拟语气' 已完成 |
  iconv -f UTF-8 -t GBK >"$store"
cp "$store" "$work/before.ini"

start_app
find_main_window

# The first task; space ticks its first row; Ctrl+S saves.
choose_first_task
before=$(stat -c %i "$store")
checklist_keys space
press "$window" ctrl+s
for _ in $(seq 1 200); do
  [ "$(stat -c %i "$store")" != "$before" ] && break
  sleep 0.05
done

copy="$work/backups/Quorlin配置文件-$(date +%F).ini"
if ! cmp -s "$copy" "$work/before.ini"; then
  echo "expected the store as it was before the save in $copy; the folder holds:" >&2
  ls -la "$work" "$work/backups" >&2 || true
  exit 1
fi

press "$window" ctrl+r
restore=$(new_window)
sleep 0.3
import -window root "$artifacts/restore-window.png" 2>/dev/null || true
press "$restore" Escape
gone "$restore"
close_main_window

status=0
wait "$app" || status=$?
if [ "$status" -ne 0 ]; then
  echo "quorlin exited with $status" >&2
  exit 1
fi
echo "e2e: saved with Ctrl+S; the day's copy lies in $(basename "$(dirname "$copy")")/$(basename "$copy")"
