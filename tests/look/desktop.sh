# The desktop the look tests run the viewer on, sourced by each of them: its
# own Xvfb screen under openbox, torn down with everything started on it
# when the test ends.

# Exits 77 (skipped) when one of the tools is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed"
      exit 77
    fi
  done
}

# start_desktop WIDTHxHEIGHT: a folder of the test's own in $work, the screen
# on $DISPLAY with the window manager running. Processes added to `pids` end
# with the test.
start_desktop() {
  work=$(mktemp -d)
  pids=()
  trap stop_desktop EXIT
  # The viewer remembers its layout in the settings under here: the test's
  # own, never the user's.
  export XDG_CONFIG_HOME="$work/config"
  # Xvfb picks a free display itself and writes its number on descriptor 3.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  sleep 1
}

# The first visible window with exactly this title.
window_named() {
  for _ in $(seq 100); do
    local window
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}

stop_desktop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
