#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb and openbox beside a prepared store and uses it by keys, the
# way a person does in the first days. Escape in the selector's open list closes only the list (also with
# unsaved ticks: no question comes); after choosing a plan by keys, Space ticks its first lesson not done;
# Ctrl+U hides the done lessons; in the overview, Escape in the open calendar closes only the calendar, and
# a target day typed is stored as typed while a day past is refused.
# Usage: keys_in_popups_and_checklist.sh <quorlin binary> <artifacts folder>
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
prepare "$@"
printf '[%s]\r\n%s=%s\r\n%s=0\r\n[%s]\r\n%s=%s\r\n%s=\r\n' \
  英语语法 目录 '第1课 时态|第2课 从句|第3课 虚拟语气' 已完成 \
  高等数学 目录 '极限|导数' 已完成 | iconv -f UTF-8 -t GBK >"$store"

# Fails when the app has ended or shows a window other than the main one.
only_main_window() {
  sleep 0.5
  kill -0 "$app" 2>/dev/null || fail "the app ended: $1"
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    [ "$id" = "$window" ] || fail "a window other than the main one is open: $1"
  done
}

start_app
find_main_window

# 组合框1 at (16,16): its list is open, Escape closes the list alone.
click 76 26
sleep 0.3
xdotool key Escape
only_main_window "Escape in the selector's list"

# Chosen by keys; the keys then go on in the checklist: Space ticks the first lesson not done (row 1).
choose_first_task
xdotool key space
sleep 0.3
click 76 26
sleep 0.3
import -window root "$artifacts/selector-list.png" 2>/dev/null || true
xdotool key Escape
only_main_window "Escape in the selector's list with unsaved ticks"
xdotool key --window "$window" ctrl+s
for _ in $(seq 1 100); do
  iconv -f GBK -t UTF-8 "$store" | tr -d '\r' | grep -qx '已完成=0,1' && break
  sleep 0.05
done
iconv -f GBK -t UTF-8 "$store" | tr -d '\r' | grep -qx '已完成=0,1' ||
  fail "expected 已完成=0,1 after Space and Ctrl+S, found: $(iconv -f GBK -t UTF-8 "$store")"

# Ctrl+U hides the two done lessons.
xdotool key --window "$window" ctrl+u
sleep 0.3
import -window "$window" "$artifacts/done-hidden.png" 2>/dev/null || true

# The overview: the target-day field at (88,504) 120x28; F4 opens its calendar, Escape closes it alone.
xdotool key --window "$window" ctrl+h
overview=$(find_window "进度总览")
sleep 0.3
xdotool mousemove --window "$overview" 130 518 click 1
sleep 0.2
xdotool key F4
sleep 0.5
import -window root "$artifacts/overview-calendar.png" 2>/dev/null || true
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qx "$overview" ||
  fail "Escape in the calendar closed the overview"

# A day typed over the whole field (Ctrl+A) and Enter is stored as typed; a day already past is refused
# and nothing is stored.
target=$(date -d '+6 days' +%F)
past=$(date -d '-3 days' +%F)
stored_target() { iconv -f GBK -t UTF-8 "$store" | tr -d '\r' | grep -x '目标日期=.*' || true; }
xdotool mousemove --window "$overview" 130 518 click 1
sleep 0.2
press "$overview" ctrl+a
xdotool type --delay 60 "$target"
xdotool key Return
for _ in $(seq 1 100); do
  [ "$(stored_target)" = "目标日期=$target" ] && break
  sleep 0.05
done
[ "$(stored_target)" = "目标日期=$target" ] || fail "typed $target, stored: $(stored_target)"
press "$overview" ctrl+a
xdotool type --delay 60 "$past"
xdotool key Return
sleep 0.5
import -window "$overview" "$artifacts/overview-past-day.png" 2>/dev/null || true
[ "$(stored_target)" = "目标日期=$target" ] || fail "a day past ($past) was stored: $(stored_target)"
press "$overview" Escape
gone "$overview"

close_and_expect_clean_exit
echo "e2e: Escape closed only the popups; Space after a choice by keys ticked the lesson selected;" \
  "a typed target day was stored as typed and a day past refused"
