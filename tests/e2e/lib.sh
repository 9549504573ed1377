# Steps the end-to-end scripts share, sourced first. `prepare` takes the script's arguments (the quorlin
# binary and the artifacts folder); the other steps use $app (the app's process), $window (its main
# window, once found), $artifacts and $store.

# Runs the script again, with all its arguments, under Xvfb unless it runs there already, and starts a
# window manager (openbox: popups and dialogs are then windows of their own, as on a desktop). The last
# argument is the artifacts folder, set as $artifacts.
start_desktop() {
  artifacts=${*: -1}
  if [ -z "${QUORLIN_E2E_INSIDE:-}" ]; then
    # The script's own result, not xvfb-run's: its clean-up fails now and then when the server or the
    # window manager has already gone, after every step passed.
    local result
    result=$(mktemp)
    QUORLIN_E2E_INSIDE=1 QUORLIN_E2E_RESULT=$result xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@" || true
    local status
    status=$(cat "$result")
    rm -f "$result"
    exit "${status:-1}"
  fi
  mkdir -p "$artifacts"
  work=$(mktemp -d)
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap 'e2e_status=$?; kill "$wm" 2>/dev/null || true; rm -rf "$work"; echo "$e2e_status" >"${QUORLIN_E2E_RESULT:-/dev/null}"' EXIT
  # The manager is up once it names itself on the root window.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}
# Takes the script's arguments (the quorlin binary and the artifacts folder): starts the desktop, sets
# $binary and copies it into a fresh folder $work, removed at the end, beside which $store is to be written.
prepare() {
  binary=$1
  # The store beside the copied binary is the one under test, whatever the caller's environment names.
  unset QUORLIN_STORE
  start_desktop "$@"
  cp "$binary" "$work/quorlin"
  store="$work/Quorlin配置文件.ini"
  window=
}
# Starts the copy of the app in the background.
start_app() {
  "$work/quorlin" &
  app=$!
}

# Leaves a screenshot of the moment, ends the app and the script.
fail() {
  echo "$1" >&2
  import -window root "$artifacts/$(basename "$0" .sh)-failure.png" 2>/dev/null || true
  [ -z "${app:-}" ] || kill "$app" 2>/dev/null || true
  exit 1
}
# Polls until a visible window with this title is mapped, for up to 10 seconds or as many as given;
# prints its id.
find_window() {
  local tries=$((${2:-10} * 20))
  for _ in $(seq 1 "$tries"); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  fail "window '$1' did not appear"
}
# Polls until the app shows a visible window other than the main one and those given; prints its id.
new_window() {
  for _ in $(seq 1 200); do
    for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
      case " $window $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
    done
    sleep 0.05
  done
  fail "no new window of the app appeared"
}
# Polls until the window is no longer shown.
gone() {
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.05
  done
  fail "window $1 stayed open"
}
# Gives the window the keyboard focus and types the keys, as a person at the keyboard would. A window
# just shown by a busy app may not take the focus at once: the keys wait until it has it.
press() {
  for _ in $(seq 1 40); do
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && break
    sleep 0.05
  done
  xdotool key "${@:2}"
}
# A click at a point of the main window's client area.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Finds the main window and gives it the focus.
# A slow start (Wine's first) may take longer than the 10 seconds: then give the seconds.
find_main_window() {
  window=$(find_window "TovrinKelmora" "${1:-10}")
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}
# A checksum of what the main window shows in a rectangle: x y width height.
shown_sum() { import -window "$window" -crop "${3}x${4}+${1}+${2}" rgb:- 2>/dev/null | md5sum; }
# 组合框1 at (16,16) 120x20: opens it and chooses the first task below the placeholder. The task is shown
# once the log at (592,321) 304x119 tells of its reading: a busy app may take longer than any fixed wait.
choose_first_task() {
  local log_area=(592 321 304 119) log
  log=$(shown_sum "${log_area[@]}")
  click 76 26
  sleep 0.3
  xdotool key --window "$window" Down Return
  for _ in $(seq 1 200); do
    [ "$(shown_sum "${log_area[@]}")" != "$log" ] && break
    sleep 0.05
  done
  sleep 0.1
}
# 超级列表框1 at (16,48): clicks its first row, then types the keys (space ticks, Down moves on).
checklist_keys() {
  click 60 58
  xdotool key --window "$window" "$@"
  sleep 0.2
}
# The store file's identity, which every save changes by replacing the file ("none" while there is none).
file_id() { stat -c %i "$1" 2>/dev/null || echo none; }
# Polls until the file is replaced: its identity is no longer the one given.
replaced() {
  for _ in $(seq 1 200); do
    [ "$(file_id "$1")" != "$2" ] && return 0
    sleep 0.05
  done
  fail "the store $1 was not written"
}
# 按钮5 "保存并更新" at (467,416) 104x32; the save is done when the store file is replaced.
save_checklist() {
  local before
  before=$(file_id "$store")
  click 519 432
  replaced "$store" "$before"
}

# Focuses the main window again (a closed dialog leaves the focus nowhere) and presses Escape. Escape
# closes the window on the key press, so the window is gone before the release: the X error that xdotool
# then reports is expected, and the key is let go once more, or the server would repeat it into whichever
# window comes next.
close_main_window() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" Escape 2>/dev/null || true
  xdotool keyup Escape 2>/dev/null || true
}
# Closes the main window by Escape and fails unless the app then ends with exit code 0.
close_and_expect_clean_exit() {
  close_main_window
  local status=0
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || fail "quorlin exited with $status"
}
