#!/usr/bin/env bash
# Looks at the error boxes as a user of a desktop sees them: the viewer runs on
# its own Xvfb screen under openbox, each error box is opened as a user opens
# it, and the screen is read back with `xwd -root`, which rebuilds the picture
# the way screen grabbers do. The box's client area must show more than black.
#
#   error-box.sh VIEWER [PICTURES_FOLDER]
#
# The boxes: a missing scene named on the command line, a file that is no
# scene chosen after "load", and an interval that is no number. Exits 77
# (skipped) when Xvfb, openbox, xdotool, xwd or ImageMagick's convert is
# missing. The screens are kept as PNG files in PICTURES_FOLDER when given.
set -euo pipefail

viewer=${1:?usage: error-box.sh VIEWER [PICTURES_FOLDER]}
pictures=${2:-}
[ -n "$pictures" ] && mkdir -p "$pictures"

source "$(dirname "$0")/desktop.sh"
require_tools Xvfb openbox xdotool xwd xwininfo convert

# The viewer runs on the X screen, whatever the caller's platform.
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

start_desktop 1280x800

# The error box is the window titled "Orbivane" that is not the main window.
box_window() {
  local main=$1
  for _ in $(seq 50); do
    for window in $(xdotool search --onlyvisible --name '^Orbivane$' 2>/dev/null); do
      [ "$window" != "$main" ] && { echo "$window"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Fraction of pixels in the window's client area, on the screen as xwd reads
# it, that are not black.
lit_fraction() {
  local window=$1 name=$2 x y w h
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
  xwd -root -silent -out "$work/$name.xwd"
  [ -n "$pictures" ] && convert "$work/$name.xwd" "$pictures/$name.png"
  convert "$work/$name.xwd" -crop "${w}x${h}+${x}+${y}" +repage -threshold 0 \
    -format '%[fx:mean]' info:
}

failures=0
check_box() {
  local name=$1 main=$2 box lit
  if ! box=$(box_window "$main"); then
    echo "FAIL $name: no error box opened"
    failures=$((failures + 1))
    return
  fi
  sleep 0.7  # mapped, exposed and painted
  lit=$(lit_fraction "$box" "$name")
  if awk -v lit="$lit" 'BEGIN { exit !(lit > 0.5) }'; then
    echo "ok   $name: $lit of the box's client area is lit"
  else
    echo "FAIL $name: only $lit of the box's client area is lit (black box)"
    failures=$((failures + 1))
  fi
  xdotool key Return || true
  sleep 0.3
}

start_viewer() {
  "$viewer" "$@" >"$work/viewer.log" 2>&1 &
  pids+=($!)
}

# A missing scene named on the command line.
start_viewer "$work/missing.kro"
main=$(window_named Orbivane)
check_box start-up "$main"
kill "${pids[-1]}"
sleep 0.5

# A file that is no scene, chosen after "load": the open dialog takes the
# typed name.
printf 'KIRO C++v.1\nglobal\nnot a number\n' >"$work/bad.kro"
start_viewer
main=$(window_named Orbivane)
sleep 0.7
# The toolbar lies along the bottom edge of the client area, its controls'
# middles 15 pixels above the bottom: "load" at 0..34, the interval box at
# 176..221.
read -r left bottom <<<"$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Height:/ {h=$2} END {print x, y+h}')"
xdotool mousemove $((left + 17)) $((bottom - 15)) click 1
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --name '^Open$' 2>/dev/null | head -1) || true
  [ -n "${dialog:-}" ] && break
  sleep 0.1
done
sleep 0.7
xdotool type --delay 20 "$work/bad.kro"
xdotool key Return
check_box load "$main"

# An interval that is no number, applied with a double click on the box.
xdotool mousemove $((left + 198)) $((bottom - 15)) click --repeat 3 --delay 60 1
xdotool type --delay 20 "x"
xdotool click --repeat 2 --delay 60 1
check_box interval "$main"

[ "$failures" -eq 0 ]
