#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb beside a prepared store, chooses a task, renames a lesson with
# F2, adds one with Insert, saves with Ctrl+S, renames the plan with Shift+F2 in "重命名计划", closes the
# window, then checks the store file and the exit code. Leaves a screenshot in the artifacts folder.
# Usage: edit_plan_by_keys.sh <quorlin binary> <artifacts folder>
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
prepare "$@"
printf '[%s]\r\n%s=%s\r\n%s=%s\r\n' 英语 目录 '第1课|第2课|第3课' 已完成 0 | iconv -f UTF-8 -t GBK >"$store"

start_app
find_main_window
choose_first_task
# The checklist has the keys, on the first lesson not done (第2课).
xdotool key --window "$window" F2
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 Lesson2
xdotool key Return
sleep 0.3
xdotool key --window "$window" Insert
sleep 0.3
xdotool type --delay 20 Extra
xdotool key Return
sleep 0.3
import -window root "$artifacts/after-edits.png" 2>/dev/null || true
before=$(file_id "$store")
xdotool key --window "$window" ctrl+s
replaced "$store" "$before"

before=$(file_id "$store")
xdotool key --window "$window" shift+F2
dialog=$(find_window "重命名计划")
press "$dialog" ctrl+a
xdotool type --delay 20 English
xdotool key Return
replaced "$store" "$before"
gone "$dialog"
close_and_expect_clean_exit

expected=$(printf '[English]\n目录=第1课|Lesson2|Extra|第3课\n已完成=0')
found=$(iconv -f GBK -t UTF-8 "$store" | tr -d '\r' | head -3)
if [ "$found" != "$expected" ]; then
  echo "expected the store to begin with:" >&2
  echo "$expected" >&2
  echo "found:" >&2
  iconv -f GBK -t UTF-8 "$store" >&2
  exit 1
fi
echo "e2e: renamed a lesson, added one and renamed the plan by keys"
