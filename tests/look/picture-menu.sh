#!/usr/bin/env bash
# The drawing area's menu as a user of a desktop works it: the viewer runs a
# scene on its own Xvfb screen under openbox, the menu is opened with a right
# click, and "Export picture..." and "Record animation..." are chosen with the
# keys, their dialogs answered by typing. The files must be there afterwards
# (and, for a cancelled recording, nothing at all), and the screen is read
# back with `xwd -root` while the menu and the dialogs are up.
#
#   picture-menu.sh VIEWER SCENE [PICTURES_FOLDER]
#
# Exits 77 (skipped) when Xvfb, openbox, xdotool, xwd or ImageMagick is
# missing. The screens are kept as PNG files in PICTURES_FOLDER when given.
set -euo pipefail

viewer=${1:?usage: picture-menu.sh VIEWER SCENE [PICTURES_FOLDER]}
scene=${2:?usage: picture-menu.sh VIEWER SCENE [PICTURES_FOLDER]}
pictures=${3:-}
[ -n "$pictures" ] && mkdir -p "$pictures"

source "$(dirname "$0")/desktop.sh"
require_tools Xvfb openbox xdotool xwd xwininfo convert identify

export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

start_desktop 1280x800
out="$work/out"
mkdir "$out"

shoot() {
  xwd -root -silent -out "$work/$1.xwd"
  [ -n "$pictures" ] && convert "$work/$1.xwd" "$pictures/$1.png"
  return 0
}

# Keys and typing go to the focused window; when a menu or dialog closes
# under them, xdotool can lose the window it is asking about (BadWindow) and
# fail although the keys were sent. What they did is checked afterwards.
send() {
  xdotool "$@" 2>>"$work/xdotool.log" || true
}

failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

"$viewer" "$scene" >"$work/viewer.log" 2>&1 &
pids+=($!)
main=$(window_named '.*Orbivane')
sleep 0.7
read -r left top <<<"$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')"
xdotool windowactivate --sync "$main" key F5  # "go"
sleep 1

# Opens the menu over the drawing area and chooses the item `downs` places
# down from its top (the separator is stepped over).
choose_from_menu() {
  local downs=$1 name=$2
  send mousemove $((left + 300)) $((top + 150)) click 3
  sleep 0.5
  shoot "$name-menu"
  send key --delay 80 $(printf 'Down %.0s' $(seq "$downs")) Return
}

# Gives the save dialog the path typed.
answer_save_dialog() {
  window_named 'Save As' >/dev/null || { fail "$1: no save dialog"; return 1; }
  sleep 0.7
  shoot "$1-save-dialog"
  send type --delay 20 "$2"
  send key Return
}

# Export picture..., at the size the dialog opens with.
choose_from_menu 5 export
if window_named 'Picture size' >/dev/null; then
  sleep 0.5
  shoot export-size-dialog
  send key Return
  answer_save_dialog export "$out/shot.png"
  for _ in $(seq 50); do [ -s "$out/shot.png" ] && break; sleep 0.1; done
  if size=$(identify -format '%m %wx%h' "$out/shot.png" 2>/dev/null); then
    echo "ok   export: $size"
    [ -n "$pictures" ] && cp "$out/shot.png" "$pictures/exported.png"
  else
    fail "export: no PNG written"
  fi
else
  fail "export: no size dialog"
fi

# Record animation..., 300 ticks; the progress dialog is looked at while it runs.
choose_from_menu 6 record
if window_named 'Record animation' >/dev/null; then
  sleep 0.5
  send type --delay 20 300
  shoot record-dialog
  send key Return
  answer_save_dialog record "$out/moving.gif"
  sleep 0.3
  shoot record-progress
  # Under a sanitizer on a loaded machine 300 ticks take well over a minute.
  for _ in $(seq 1500); do [ -s "$out/moving.gif" ] && break; sleep 0.1; done
  frames=$(identify -format '%n\n' "$out/moving.gif" 2>/dev/null | head -1 || true)
  if [ "$frames" = 300 ]; then echo "ok   record: $frames frames"; else fail "record: ${frames:-no} frames"; fi
  [ -n "$pictures" ] && [ -s "$out/moving.gif" ] && convert "$out/moving.gif[299]" "$pictures/recorded-last-frame.png"
else
  fail "record: no recording dialog"
fi

# A long recording cancelled from its progress dialog leaves nothing.
choose_from_menu 6 cancel
if window_named 'Record animation' >/dev/null; then
  sleep 0.5
  send type --delay 20 99999
  send key Return
  answer_save_dialog cancel "$out/cancelled.gif"
  sleep 1.5
  shoot cancel-progress
  send key Escape
  # A loaded machine takes a while to drop the frames under way.
  for _ in $(seq 100); do
    left_behind=$(ls -A "$out" | grep -v -x -e shot.png -e moving.gif || true)
    [ -z "$left_behind" ] && break
    sleep 0.1
  done
  if [ -z "$left_behind" ]; then echo "ok   cancel: nothing left behind"; else fail "cancel: left $left_behind"; fi
else
  fail "cancel: no recording dialog"
fi
shoot after

kill -0 "${pids[-1]}" 2>/dev/null || fail "the viewer ended"
if [ "$failures" -ne 0 ]; then
  echo "--- the viewer's output:"
  cat "$work/viewer.log"
fi
[ "$failures" -eq 0 ]
