#!/usr/bin/env bash
# Looks at edit mode as a user of a desktop works it: the viewer runs on its
# own Xvfb screen under openbox, xdotool clicks, drags and types, and the
# screen is read back with `xwd -root`.
#
#   edit-mode.sh VIEWER [PICTURES_FOLDER]
#
# Checks: E turns edit mode on once a click on the drawing area took the
# focus from the interval box; a click on a ring selects it, and its outline
# shows the selection's colour on the screen while the surface keeps the
# ring black; a drag moves it, and the title marks the edit; Ctrl+Z puts it
# back and clears the mark. Exits 77 (skipped) when Xvfb, openbox, xdotool,
# xwd, xwininfo or ImageMagick's convert is missing. The screens are kept as
# PNG files in PICTURES_FOLDER when given.
set -euo pipefail

viewer=${1:?usage: edit-mode.sh VIEWER [PICTURES_FOLDER]}
pictures=${2:-}
[ -n "$pictures" ] && mkdir -p "$pictures"

source "$(dirname "$0")/desktop.sh"
require_tools Xvfb openbox xdotool xwd xwininfo convert

export QT_QPA_PLATFORM=xcb

start_desktop 1280x800

# A black ring of radius 60 about (300, 150) on white.
printf 'KIRO C++v.1\nglobal\n16777215\nglobal\n1\nglobal\n2\ncircle:\n60\n300\n150\n0\n0\n\n' >"$work/ring.kro"
"$viewer" "$work/ring.kro" >"$work/viewer.log" 2>&1 &
pids+=($!)

main=$(window_named 'ring.kro — Orbivane') || { echo "FAIL: no main window titled 'ring.kro — Orbivane'"; exit 1; }
sleep 1
read -r left top _ <<<"$(window_place "$main")"

# The ring's top point is (300, 90); its left point (240, 150).
xdotool mousemove $((left + 600)) $((top + 300)) click 1
sleep 0.3
xdotool key e
sleep 0.3
screen unselected
expect "the ring before it is selected" "#000000" "$(colour_at unselected $((left + 300)) $((top + 90)))"

xdotool mousemove $((left + 300)) $((top + 150)) click 1
sleep 0.5
screen selected
# The handle on the top point: the selection's blue frame about a white square.
expect "the handle's frame at the ring's top" "#0078D7" "$(colour_at selected $((left + 297)) $((top + 90)))"

# A drag by (40, 20) in steps; the ring follows.
xdotool mousedown 1
for _ in 1 2 3 4; do xdotool mousemove_relative 10 5; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
screen dragged
expect "the ring's old top after the drag" "#FFFFFF" "$(colour_at dragged $((left + 300)) $((top + 90)))"
expect "title after the drag" "ring.kro* — Orbivane" "$(xdotool getwindowname "$main")"

xdotool key ctrl+z
sleep 0.5
screen undone
expect "title after Ctrl+Z" "ring.kro — Orbivane" "$(xdotool getwindowname "$main")"
expect "the handle back at the ring's top" "#0078D7" "$(colour_at undone $((left + 297)) $((top + 90)))"

[ "$failures" -eq 0 ]
