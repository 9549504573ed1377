#!/usr/bin/env bash
# Uses Quorlin's Windows packages under Wine as a person would, driven by keys under Xvfb:
#  - the portable zip unpacked into a folder with a Chinese name: imports a plan through the open-file
#    dialog, chooses it, ticks, saves with Ctrl+S and closes with Escape; the store, beside quorlin.exe,
#    holds exactly the GBK bytes expected (a lesson GBK lacks in GB18030's four-byte form);
#  - that store opened by the Linux build, ticked and saved, then by the Windows build again: each reads
#    what the other wrote, byte for byte; there a lesson renamed with F2 and one added with Insert, saved,
#    and the plan renamed with Shift+F2;
#  - the installer: installed with msiexec /qn into Program Files with a Start-menu shortcut and an
#    uninstall entry; the installed copy keeps its store in %APPDATA%\Quorlin and writes nothing beside
#    itself; a store beside it in a folder it may not write is kept whole, its save refused; uninstalling
#    removes its folder in Program Files and leaves the store where it is.
# Usage: windows_packages.sh <zip> <msi> <Linux quorlin binary> <artifacts folder>
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
zip=$(realpath "$1")
msi=$(realpath "$2")
linux_binary=$(realpath "$3")
start_desktop "$@"

step() { printf '[windows-packages %s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEPREFIX=$work/wine WINEDEBUG=-all
# Wine names files on Linux in the locale's character set: UTF-8, for the Chinese folder names.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
wine_log=$artifacts/wine.log
: >"$wine_log"
stop_wine() { "$wineserver" -k 2>/dev/null || true; }
program_files=
# As lib.sh's own clean-up, which this one stands in for, it hands the script's result to the outer run,
# first: a step of the clean-up that fails (the folder already uninstalled) ends the trap there.
trap 'e2e_status=$?; echo "$e2e_status" >"${QUORLIN_E2E_RESULT:-/dev/null}"; stop_wine
[ -z "$program_files" ] || chattr -i "$program_files" 2>/dev/null || true
kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT

step "setting up a Wine folder"
"$wine" wineboot --init >>"$wine_log" 2>&1
"$wineserver" --wait
drive_c=$WINEPREFIX/drive_c
mkdir -p "$drive_c/plans"
printf '第1课 名词\r\n第2课 动词\r\n第3课 𠮷字\r\n' >"$drive_c/plans/grammar.txt"
today=$(date +%F)
lessons='第1课 名词|第2课 动词|第3课 𠮷字'

# The store's bytes, written out from UTF-8 with GBK's two-byte and GB18030's four-byte forms. The line of
# tick times, whose seconds depend on the moment of the save, is only checked to be there.
tick_times_key=$(printf '勾选时间=' | iconv -f UTF-8 -t GBK)
expect_store() {
  local path=$1 expected
  shift
  expected=$(printf '%s\r\n' "$@" | iconv -f UTF-8 -t GB18030 | od -An -tx1)
  [ -f "$path" ] || fail "no store at $path"
  grep -aq "^$tick_times_key[0-9]*|" "$path" || fail "no tick times in $path"
  if [ "$(grep -av "^$tick_times_key" "$path" | od -An -tx1)" != "$expected" ]; then
    echo "expected in $path:" >&2
    printf '%s\n' "$@" >&2
    echo "found:" >&2
    iconv -f GB18030 -t UTF-8 "$path" >&2 || od -c "$path" >&2
    fail "the store's bytes differ"
  fi
}

# The ids of every visible window of a program now (the window manager's frame parts name no class).
visible_windows() { xdotool search --onlyvisible --class '.' 2>/dev/null | sort | tr '\n' ' '; }
# Polls until a visible window shows that was not among the given ones; prints its id.
window_besides() {
  for _ in $(seq 1 400); do
    for id in $(visible_windows); do
      case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
    done
    sleep 0.05
  done
  fail "no new window appeared"
}
# Polls until the window is no longer shown.
closed() {
  for _ in $(seq 1 400); do
    visible_windows | grep -qw "$1" || return 0
    sleep 0.05
  done
  fail "window $1 stayed open"
}

# Starts quorlin.exe from its folder (a Unix path) under Wine, and finds its main window.
start_windows_app() {
  (cd "$1" && exec "$wine" quorlin.exe) >>"$wine_log" 2>&1 &
  app=$!
  find_main_window 90
}
# "导入任务" at (699,280) 80x32: the import's note (Enter), then Windows' open-file dialog, where the plan's
# path is typed.
import_plan() {
  local before
  before=$(visible_windows)
  click 739 296
  local note
  note=$(window_besides $before)
  press "$note" Return
  closed "$note"
  local dialog
  dialog=$(window_besides $before)
  sleep 1
  import -window root "$artifacts/open-file-dialog.png" 2>/dev/null || true
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool type --delay 30 'C:\plans\grammar.txt'
  press "$dialog" Return
  closed "$dialog"
}
# Chooses the first task, ticks the lesson after `downs` Down keys, saves with Ctrl+S.
tick_and_save() {
  local path=$1 downs=$2 before keys=()
  choose_first_task
  for ((i = 0; i < downs; i++)); do keys+=(Down); done
  checklist_keys "${keys[@]}" space
  before=$(file_id "$path")
  press "$window" ctrl+s
  replaced "$path" "$before"
}
# Closes the window by Escape; the app must end with exit code 0.
close_windows_app() {
  close_and_expect_clean_exit
  "$wineserver" --wait
}

step "the portable zip, unpacked into C:\\学习"
folder="$drive_c/学习"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
portable_store="$folder/Quorlin/Quorlin配置文件.ini"
start_windows_app "$folder/Quorlin"
import -window root "$artifacts/windows-started.png" 2>/dev/null || true
import_plan
tick_and_save "$portable_store" 0
import -window root "$artifacts/windows-saved.png" 2>/dev/null || true
close_windows_app
expect_store "$portable_store" '[grammar]' "目录=$lessons" '已完成=0' "完成日期=$today"
stop_wine

step "the same store in the Linux build"
cp "$linux_binary" "$work/quorlin"
store="$work/Quorlin配置文件.ini"
cp "$portable_store" "$store"
(unset WINEPREFIX && QUORLIN_STORE="$store" exec "$work/quorlin") >"$artifacts/linux.log" 2>&1 &
app=$!
find_main_window 30
tick_and_save "$store" 1
close_and_expect_clean_exit
expect_store "$store" '[grammar]' "目录=$lessons" '已完成=0,1' "完成日期=$today,$today"

step "and back in the Windows build"
cp "$store" "$portable_store"
start_windows_app "$folder/Quorlin"
tick_and_save "$portable_store" 2
close_windows_app
expect_store "$portable_store" '[grammar]' "目录=$lessons" '已完成=0,1,2' "完成日期=$today,$today,$today"

step "the plan edited by keys in the Windows build"
start_windows_app "$folder/Quorlin"
choose_first_task
# F2 on the first lesson renames it in place; Insert adds one after it; Ctrl+S saves both.
checklist_keys F2
xdotool key ctrl+a
xdotool type --delay 30 Nouns
xdotool key Return
sleep 0.3
xdotool key --window "$window" Insert
sleep 0.3
xdotool type --delay 30 Extra
xdotool key Return
sleep 0.3
before=$(file_id "$portable_store")
press "$window" ctrl+s
replaced "$portable_store" "$before"
# Shift+F2 renames the plan in "重命名计划": its name is selected, Enter takes the new one.
before=$(file_id "$portable_store")
press "$window" shift+F2
rename=$(find_window "重命名计划" 30)
press "$rename" ctrl+a
xdotool type --delay 30 Grammar2
xdotool key Return
replaced "$portable_store" "$before"
import -window root "$artifacts/windows-edited.png" 2>/dev/null || true
close_windows_app
expect_store "$portable_store" '[Grammar2]' '目录=Nouns|Extra|第2课 动词|第3课 𠮷字' '已完成=0,2,3' \
  "完成日期=$today,$today,$today" '原名=grammar'
stop_wine

step "the installer"
"$wine" msiexec /i "$("$wine" winepath -w "$msi" 2>/dev/null | tr -d '\r')" /qn >>"$wine_log" 2>&1 ||
  fail "msiexec /i failed"
"$wineserver" --wait
program_files="$drive_c/Program Files/Quorlin"
[ -f "$program_files/quorlin.exe" ] || fail "quorlin.exe is not in Program Files"
find "$drive_c" -iname 'Quorlin.lnk' | grep -q 'Start Menu' || fail "no Start-menu shortcut"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
  grep -q 'Quorlin' || fail "no uninstall entry"
installed_files=$(find "$program_files" | sort)
roaming_store=$(find "$drive_c/users" -maxdepth 1 -mindepth 1 -type d ! -name Public | head -1)
roaming_store="$roaming_store/AppData/Roaming/Quorlin/Quorlin配置文件.ini"

start_windows_app "$program_files"
import_plan
tick_and_save "$roaming_store" 1
close_windows_app
expect_store "$roaming_store" '[grammar]' "目录=$lessons" '已完成=1' "完成日期=$today"
[ "$(find "$program_files" | sort)" = "$installed_files" ] || fail "the installed copy wrote beside itself"

step "a store beside the installed copy, in a folder it may not write"
held_store="$program_files/Quorlin配置文件.ini"
cp "$roaming_store" "$held_store"
chattr +i "$program_files"
start_windows_app "$program_files"
# It says so over the window at once, in a message titled "信息："; Enter takes it away.
message=$(find_window '^信息')
sleep 0.5
import -window root "$artifacts/unwritable-folder-message.png" 2>/dev/null || true
press "$message" Return
closed "$message"
find_main_window  # the main window takes the focus back
log_area=(592 321 304 119)
choose_first_task
checklist_keys space
log_before=$(shown_sum "${log_area[@]}")
press "$window" ctrl+s
for _ in $(seq 1 200); do
  [ "$(shown_sum "${log_area[@]}")" != "$log_before" ] && break
  sleep 0.05
done
sleep 0.5
import -window root "$artifacts/unwritable-folder.png" 2>/dev/null || true
cmp -s "$held_store" "$roaming_store" || fail "the store in the unwritable folder changed"
# The tick is still unsaved: Escape asks, and Escape in the question keeps the window.
before=$(visible_windows)
press "$window" Escape
question=$(window_besides $before)
press "$question" Escape
closed "$question"
kill -0 "$app" 2>/dev/null || fail "the app ended with an unsaved tick"
kill "$app" 2>/dev/null || true
stop_wine
chattr -i "$program_files"
rm -f "$held_store"

step "uninstalling"
"$wine" msiexec /x "$("$wine" winepath -w "$msi" 2>/dev/null | tr -d '\r')" /qn >>"$wine_log" 2>&1 ||
  fail "msiexec /x failed"
"$wineserver" --wait
[ ! -e "$program_files/quorlin.exe" ] || fail "quorlin.exe is still installed"
[ ! -e "$program_files" ] || fail "the emptied Program Files\\Quorlin folder is left behind"
expect_store "$roaming_store" '[grammar]' "目录=$lessons" '已完成=1' "完成日期=$today"
step "done"
echo "e2e: both Windows packages used under Wine; the store written by each build read by the other"
