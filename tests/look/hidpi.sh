#!/usr/bin/env bash
# Looks at the viewer on a HiDPI screen as a user of a desktop sees it: the
# viewer runs at QT_SCALE_FACTOR=2 on its own Xvfb screen under openbox, the
# screen is read back with `xwd -root`, and xdotool clicks on it.
#
#   hidpi.sh VIEWER [PICTURES_FOLDER]
#
# Checks: the window is twice its logical size on the screen; a ring's
# outline is one screen pixel wide (drawn at the screen's resolution, not
# doubled); a click on the outline's screen pixel and on the one beside it
# each pick the colour shown there (the swatch after "Color from" shows it).
# Exits 77 (skipped) when Xvfb, openbox, xdotool, xwd, xwininfo or
# ImageMagick's convert is missing. The screens are kept as PNG files in
# PICTURES_FOLDER when given.
set -euo pipefail

viewer=${1:?usage: hidpi.sh VIEWER [PICTURES_FOLDER]}
pictures=${2:-}
[ -n "$pictures" ] && mkdir -p "$pictures"

source "$(dirname "$0")/desktop.sh"
require_tools Xvfb openbox xdotool xwd xwininfo convert

export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2

start_desktop 2560x1200

# A black ring on white: its box starts at 2 * (300 - 100.3) = 399.4, so the
# outline crosses the row through the centre at the odd screen column 399,
# half a logical pixel into logical column 199.
printf 'KIRO C++v.1\nglobal\n16777215\nglobal\n1\nglobal\n2\ncircle:\n100.3\n300\n150\n0\n0\n' >"$work/ring.kro"
"$viewer" "$work/ring.kro" >"$work/viewer.log" 2>&1 &
pids+=($!)

main=$(window_named '.*Orbivane') || { echo "FAIL: no main window"; exit 1; }
sleep 1  # mapped, exposed and painted

read -r left top width height <<<"$(window_place "$main")"

screen shown
# The client area of 1008 by 378 logical pixels.
expect "window size on the screen" "2016x756" "${width}x${height}"

# The black run where the outline crosses the centre row, from the left.
row=$((top + 300))
run=$(convert "$work/shown.xwd" -crop "40x1+$((left + 385))+$row" +repage -depth 8 txt:- |
  awk 'NR > 1 && $3 == "#000000" {split($1, at, ","); print at[1] + 385}' | tr '\n' ' ')
expect "outline pixels on the centre row" "399 " "$run"

# The swatch: the label at 274..301 of the toolbar, along the bottom edge,
# its middle 15 logical pixels above the bottom.
swatch_x=$((left + 2 * 287))
swatch_y=$((top + height - 30))
for column in 399 400; do
  xdotool mousemove $((left + column)) "$row" click 1
  sleep 0.5
  screen "pick-$column"
  expect "pick at screen column $column" "$(colour_at "pick-$column" $((left + column)) "$row")" \
    "$(colour_at "pick-$column" "$swatch_x" "$swatch_y")"
done

[ "$failures" -eq 0 ]
