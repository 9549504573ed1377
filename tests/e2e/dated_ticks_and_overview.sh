#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb beside a prepared store, ticks two lessons of a task and
# presses "保存并更新": the store must then date both ticks with today. Ctrl+H then opens "进度总览";
# Escape closes it, and Escape the main window, which ends with exit code 0.
# Leaves a screenshot of the overview in the artifacts folder.
# Usage: dated_ticks_and_overview.sh <quorlin binary> <artifacts folder>
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
prepare "$@"
printf '[%s]\r\n%s=%s\r\n%s=2\r\n' 英语语法 目录 '第1课 时态|第2课 从句|第3课 虚拟语气|第4课 倒装' 已完成 |
  iconv -f UTF-8 -t GBK >"$store"

start_app

find_main_window
choose_first_task
checklist_keys space Down space
save_checklist
today=$(date +%F)
lines=$(iconv -f GBK -t UTF-8 "$store" | tr -d '\r')
# Row 2 was ticked before ticks were dated; rows 0 and 1 are new today.
echo "$lines" | grep -qx '已完成=0,1,2' || fail "expected 已完成=0,1,2, found: $lines"
echo "$lines" | grep -qx "完成日期=$today,$today,-" || fail "expected 完成日期=$today,$today,-, found: $lines"

xdotool key --window "$window" ctrl+h
overview=$(find_window "进度总览")
sleep 0.5
import -window root "$artifacts/overview.png" 2>/dev/null || true
press "$overview" Escape
gone "$overview"

close_and_expect_clean_exit
echo "e2e: saved two ticks dated $today, opened the overview by Ctrl+H and closed it by Escape"
