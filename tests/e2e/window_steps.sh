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
