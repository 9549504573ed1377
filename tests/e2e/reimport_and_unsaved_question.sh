#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb beside a prepared store and keeps a person's progress through
# the questions: ticks a lesson, presses Escape and cancels the question (the window stays), then presses
# "导入任务", saves in the question with Enter, and imports an edited plan of the same task, updating it
# with Enter in the preview. The ticks of the lessons kept must move to their new rows.
# Usage: reimport_and_unsaved_question.sh <quorlin binary> <artifacts folder>
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
prepare "$@"
printf '[grammar]\r\n%s=%s\r\n%s=0\r\n' 目录 '第1课 时态|第2课 从句|第3课 虚拟语气' 已完成 |
  iconv -f UTF-8 -t GBK >"$store"
plan="$work/grammar.txt"
printf '第1课 时态\r\n第3课 虚拟语气\r\n第4课 倒装\r\n' >"$plan"

start_app

find_main_window
# Choose the task, tick its third lesson and leave it unsaved.
choose_first_task
checklist_keys Down Down space

# Escape asks first; Escape in the question goes back to the window with nothing changed.
press "$window" Escape
question=$(new_window)
press "$question" Escape
gone "$question"
kill -0 "$app" 2>/dev/null || fail "the app ended although the question was cancelled"

# "导入任务" at (699,280) 80x32 asks first too; Enter saves.
xdotool windowfocus --sync "$window" 2>/dev/null || true
click 739 296
question=$(new_window)
import -window root "$artifacts/unsaved-question.png" 2>/dev/null || true
press "$question" Return
gone "$question"
# The import's own note, then the open-file dialog, where the plan's path is typed.
note=$(new_window)
press "$note" Return
gone "$note"
dialog=$(new_window)
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 20 "$plan"
press "$dialog" Return
gone "$dialog"
# The preview of the update: Enter updates the task.
preview=$(new_window)
sleep 0.3
import -window root "$artifacts/update-preview.png" 2>/dev/null || true
press "$preview" Return
gone "$preview"
sleep 0.3

close_and_expect_clean_exit

content=$(iconv -f GBK -t UTF-8 "$store" | tr -d '\r')
# The lesson ticked in this run keeps the time of its tick, which went with it to its new row.
echo "$content" | grep -qxE '勾选时间=[0-9]+\|1:\+0' || fail "expected the tick time of row 1, found: $content"
content=$(echo "$content" | grep -v '^勾选时间=')
# The lesson ticked before dates were kept has none; the one ticked in this run carries today's.
expected=$(printf '[grammar]\n目录=第1课 时态|第3课 虚拟语气|第4课 倒装\n已完成=0,1\n完成日期=-,%s' "$(date +%F)")
if [ "$content" != "$expected" ]; then
  echo "expected:" >&2
  echo "$expected" >&2
  echo "found:" >&2
  echo "$content" >&2
  exit 1
fi
echo "e2e: cancelled the question, saved through it, re-imported the plan and kept its ticks and dates"
