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

# window_place WINDOW: its client area's left, top, width and height on the
# screen.
window_place() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# screen NAME: the whole screen read into $work/NAME.xwd, and kept as
# NAME.png in $pictures when that is set.
screen() {
  xwd -root -silent -out "$work/$1.xwd"
  [ -n "${pictures:-}" ] && convert "$work/$1.xwd" "$pictures/$1.png"
  return 0
}

# colour_at NAME X Y: the colour at a screen point of that screen, as #RRGGBB.
colour_at() {
  convert "$work/$1.xwd" -crop "1x1+$2+$3" +repage -depth 8 txt:- | awk 'NR == 2 {print $3}'
}

# expect WHAT EXPECTED ACTUAL: one check, written out; `failures` counts
# those that failed.
failures=0
expect() {
  if [ "$2" = "$3" ]; then
    echo "ok   $1: $3"
  else
    echo "FAIL $1: $3, expected $2"
    failures=$((failures + 1))
  fi
}

stop_desktop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
