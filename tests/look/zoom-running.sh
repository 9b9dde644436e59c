#!/usr/bin/env bash
# Looks at the window zoomed and panned while a scene runs, as a user of a
# desktop does it: the viewer runs on its own Xvfb screen under openbox, "go"
# starts the scene, the mouse wheel zooms in about a point of the pattern
# (`xdotool click 4`), a drag with the middle button pans, the wheel zooms out
# again (`click 5`), and the screen is read back with `xwd -root`.
#
#   zoom-running.sh VIEWER EXAMPLES_FOLDER [PICTURES_FOLDER]
#
# For steiner-chain.kro and spiral-four-movers.kro: the drawing area must show
# circles at each step (more than one colour, the animation still drawing).
# Zoomed into the chain, the picture must have far fewer colour edges per
# pixel than at actual size (its circles are larger); zoomed into the point
# the spiral converges to, it must still show the spiral's circles in most of
# their colours (the pattern goes on into the point). Zooming out by as many
# notches must bring the edges of actual size back. Exits 77 (skipped) when Xvfb, openbox, xdotool,
# xwd or ImageMagick's convert is missing. The screens are kept as PNG files
# in PICTURES_FOLDER when given.
set -euo pipefail

viewer=${1:?usage: zoom-running.sh VIEWER EXAMPLES_FOLDER [PICTURES_FOLDER]}
examples=${2:?usage: zoom-running.sh VIEWER EXAMPLES_FOLDER [PICTURES_FOLDER]}
pictures=${3:-}
[ -n "$pictures" ] && mkdir -p "$pictures"

source "$(dirname "$0")/desktop.sh"
require_tools Xvfb openbox xdotool xwd xwininfo convert

export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

start_desktop 1280x800

# The drawing area: the client area above the 29-pixel toolbar.
read_area() {
  local window=$1
  read -r left top width height <<<"$(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
         END {print x, y, w, h - 29}')"
}

# Takes the screen as NAME and prints the drawing area's colour count and the
# fraction of its pixels whose colour differs from their left neighbour's.
shoot() {
  local name=$1 area
  xwd -root -silent -out "$work/$name.xwd"
  [ -n "$pictures" ] && convert "$work/$name.xwd" "$pictures/$name.png"
  area="$work/$name-area.png"
  convert "$work/$name.xwd" -crop "${width}x${height}+${left}+${top}" +repage "$area"
  echo "$(convert "$area" -format '%k' info:)" \
    "$(convert "$area" \( +clone -roll +1+0 \) -compose difference -composite -threshold 0 -format '%[fx:mean]' info:)"
}

failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# Circles are on the screen: more than one colour in the drawing area.
expect_circles() {
  local name=$1 colours=$2
  if [ "$colours" -gt 1 ]; then echo "ok   $name: $colours colours"; else fail "$name: $colours colour, no circles"; fi
}

# SCENE X Y NOTCHES ZOOMED: ZOOMED is "larger" (fewer edges per pixel) or
# "self-similar" (at least 5 colours still).
look_at() {
  local scene=$1 x=$2 y=$3 notches=$4 kind=$5
  "$viewer" "$examples/$scene.kro" >"$work/viewer.log" 2>&1 &
  pids+=($!)
  local main
  main=$(window_named '.*Orbivane')
  sleep 0.7
  read_area "$main"
  xdotool mousemove $((left + x)) $((top + y))
  xdotool key F5  # go
  sleep 1
  read -r colours edges <<<"$(shoot "$scene-running")"
  expect_circles "$scene running" "$colours"
  local before=$edges

  xdotool click --repeat "$notches" --delay 40 4
  sleep 1
  read -r colours edges <<<"$(shoot "$scene-zoomed")"
  expect_circles "$scene zoomed in $notches notches" "$colours"
  local zoomed=$edges
  if [ "$kind" = larger ]; then
    if awk -v a="$zoomed" -v b="$before" 'BEGIN { exit !(a < b / 2) }'; then
      echo "ok   $scene: edges per pixel $before at actual size, $zoomed zoomed in"
    else
      fail "$scene: edges per pixel $before at actual size, $zoomed zoomed in (not fewer than half)"
    fi
  elif [ "$colours" -ge 5 ]; then
    echo "ok   $scene: zoomed into the point, $colours colours, edges per pixel $zoomed"
  else
    fail "$scene: zoomed into the point, only $colours colours"
  fi

  xdotool mousedown 2
  for step in $(seq 1 10); do
    xdotool mousemove $((left + x - 12 * step)) $((top + y - 5 * step))
    sleep 0.03
  done
  xdotool mouseup 2
  sleep 1
  read -r colours edges <<<"$(shoot "$scene-panned")"
  expect_circles "$scene panned" "$colours"

  xdotool mousemove $((left + x)) $((top + y))
  xdotool click --repeat "$notches" --delay 40 5
  sleep 1
  read -r colours edges <<<"$(shoot "$scene-zoomed-out")"
  expect_circles "$scene zoomed out again" "$colours"
  if awk -v a="$edges" -v b="$before" 'BEGIN { exit !(a > b * 0.7 && a < b / 0.7) }'; then
    echo "ok   $scene: edges per pixel $edges zoomed out again, $before before"
  else
    fail "$scene: edges per pixel $edges zoomed out again, $before before (not within 30%)"
  fi
  kill "${pids[-1]}"
  sleep 0.5
}

# Points inside each pattern, in drawing-area pixels, and the notches: 1.25
# a notch, so 10 notches are 9.3 times and 12 are 14.6; the spiral is looked
# into about the point its right arm converges to.
look_at steiner-chain 500 190 10 larger
look_at spiral-four-movers 764 178 12 self-similar

[ "$failures" -eq 0 ]
