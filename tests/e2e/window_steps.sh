# Steps shared by the scripts that drive the real application under Xvfb with xdotool; sourced.

# Polls until a window with this title is mapped; prints its id.
find_window() {
  for _ in $(seq 1 200); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  echo "window '$1' did not appear" >&2
  return 1
}

# Clicks at a point of the window $window, in its client coordinates.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Finds the main window and gives it the focus; sets $window.
find_main_window() {
  window=$(find_window "TovrinKelmora")
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}

# Focuses the main window again (a closed dialog leaves the focus nowhere) and presses Escape. Escape
# closes the window on the key press, so the window is gone before the release: the X error that xdotool
# then reports is expected.
close_main_window() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" Escape 2>/dev/null || true
}

# Polls until the app ($app) shows a visible window other than the main one and those given; prints its
# id. Without a window manager a dialog has no title to find it by, so it is found as the newest window.
new_window() {
  for _ in $(seq 1 200); do
    for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
      case " $window $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
    done
    sleep 0.05
  done
  echo "no new window of the app appeared" >&2
  return 1
}

# Polls until the window is no longer shown.
gone() {
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.05
  done
  echo "window $1 stayed open" >&2
  return 1
}

# Gives the window the keyboard focus and types the keys, as a person at the keyboard would.
press() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key "${@:2}"
}

# Chooses the first task below the placeholder in 组合框1 (16,16 120x20), then clicks the first row of
# 超级列表框1 (16,48), so that the keys that follow go to the checklist.
choose_first_task() {
  click 76 26
  sleep 0.3
  xdotool key --window "$window" Down Return
  sleep 0.3
  click 60 58
}

# Polls until the file is no longer the one with the inode given: a save replaces the store.
wait_replaced() {
  for _ in $(seq 1 200); do
    [ "$(stat -c %i "$1")" != "$2" ] && return 0
    sleep 0.05
  done
  echo "$1 was not replaced" >&2
  return 1
}
