#!/usr/bin/env bash
# Starts the real quorlin binary under Xvfb beside a store and a sync tool's conflict copy that both grew
# from one daily backup: here a lesson was unticked and another ticked, there a third ticked and a plan
# added. The merge window comes up at start; Enter merges. The store then holds both sides' ticks and the
# untick, and the copy lies in "backups". Leaves a screenshot of the merge window in the artifacts folder.
# Usage: merge_conflict_copy.sh <quorlin binary> <artifacts folder>
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
prepare "$@"

gbk() { iconv -f UTF-8 -t GBK; }
plan() { printf '[%s]\r\n%s=%s\r\n%s=%s\r\n' "$1" 目录 "$2" 已完成 "$3"; }
lessons='第1课 时态|第2课 从句|第3课 虚拟语气'
copy="$work/Quorlin配置文件.sync-conflict-20261213-101500-ABCDEFG.ini"
mkdir -p "$work/backups"
plan 英语语法 "$lessons" 0 | gbk >"$work/backups/Quorlin配置文件-2026-12-12.ini"
plan 英语语法 "$lessons" 1 | gbk >"$store"
{ plan 英语语法 "$lessons" 0,2; plan 数学 '极限|导数' 1; } | gbk >"$copy"
touch -d '2 days ago' "$work/backups/Quorlin配置文件-2026-12-12.ini"
touch -d '2 hours ago' "$store"
touch -d '1 hour ago' "$copy"

start_app
merge=$(find_window "合并冲突副本")
sleep 0.3
import -window root "$artifacts/merge-window.png" 2>/dev/null || true
press "$merge" Return
gone "$merge"

expected="$work/expected.ini"
{ plan 英语语法 "$lessons" 1,2; plan 数学 '极限|导数' 1; } | gbk >"$expected"
for _ in $(seq 1 100); do
  cmp -s "$store" "$expected" && break
  sleep 0.05
done
cmp -s "$store" "$expected" || fail "the store does not hold both sides: $(iconv -f GBK -t UTF-8 "$store")"
[ ! -e "$copy" ] || fail "the conflict copy is still beside the store"
[ -f "$work/backups/$(basename "$copy")" ] || fail "the conflict copy is not in backups"

find_main_window
close_and_expect_clean_exit
echo "e2e: the conflict copy was merged with Enter and moved into backups"
