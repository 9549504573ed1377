#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb on a session bus of its own with the accessibility bus, beside a
# prepared store, and walks its accessibility tree with pyatspi as a screen reader would
# (accessibility_tree.py): the main window before and after choosing a task, and each window it opens,
# the preview of an update by importing a plan of the task's name too.
# Usage: accessibility_tree.sh <quorlin binary> <artifacts folder>
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
if [ -z "${QUORLIN_A11Y_BUS:-}" ] && [ -n "${QUORLIN_E2E_INSIDE:-}" ]; then
  export QUORLIN_A11Y_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
prepare "$@"
printf '[grammar]\r\n%s=%s\r\n%s=1\r\n' 目录 '第1课 时态|第2课 从句|第3课 虚拟语气|第4课 倒装' 已完成 |
  iconv -f UTF-8 -t GBK >"$store"

plan="$work/grammar.txt"
printf '第1课 时态\r\n第2课 从句\r\n第5课 被动\r\n' >"$plan"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app
status=0
/usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" "$app" "$plan" || status=$?
[ "$status" -eq 0 ] || fail "the accessibility tree falls short (above)"

find_main_window
close_and_expect_clean_exit
