#!/usr/bin/env bash
# Looks at the about box as a user of a desktop meets it: the viewer runs on
# its own Xvfb screen under openbox, the main window is moved off its
# described place, F1 opens the box, and the window manager's view of it is
# read back: transient for the main window (WM_TRANSIENT_FOR), its client
# area centred over the main window's, and no maximise among the actions the
# window manager allows. The screen is read back with `xwd -root`.
#
#   about-box.sh VIEWER [PICTURES_FOLDER]
#
# Exits 77 (skipped) when Xvfb, openbox, xdotool, xwd, xprop, xwininfo or
# ImageMagick's convert is missing. The screen is kept as a PNG file in
# PICTURES_FOLDER when given.
set -euo pipefail

viewer=${1:?usage: about-box.sh VIEWER [PICTURES_FOLDER]}
pictures=${2:-}
[ -n "$pictures" ] && mkdir -p "$pictures"

source "$(dirname "$0")/desktop.sh"
require_tools Xvfb openbox xdotool xwd xprop xwininfo convert

export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

start_desktop 1280x800

failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# The client area's centre on the screen: "X Y".
centre_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print int(x + w / 2), int(y + h / 2)}'
}

"$viewer" >"$work/viewer.log" 2>&1 &
pids+=($!)
main=$(window_named Orbivane)
sleep 0.7
xdotool windowmove --sync "$main" 40 60
sleep 0.5
xdotool windowactivate --sync "$main" key F1
if about=$(window_named 'About programm'); then
  sleep 0.7
  xwd -root -silent -out "$work/about.xwd"
  [ -n "$pictures" ] && convert "$work/about.xwd" "$pictures/about-box.png"
  transient=$(xprop -id "$about" WM_TRANSIENT_FOR | awk '{print $NF}')
  if [ "$((transient))" = "$((main))" ]; then echo "ok   transient for the main window"; else
    fail "transient for ${transient:-nothing}, not the main window $(printf 0x%x "$main")"; fi
  read -r mx my <<<"$(centre_of "$main")"
  read -r ax ay <<<"$(centre_of "$about")"
  if [ $(( (ax - mx) * (ax - mx) + (ay - my) * (ay - my) )) -le 4 ]; then echo "ok   centred at $ax,$ay"; else
    fail "centred at $ax,$ay, the main window at $mx,$my"; fi
  actions=$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)
  case "$actions" in
    *MAXIMIZE*) fail "the window manager offers to maximise it: $actions" ;;
    *) echo "ok   no maximise" ;;
  esac
  xdotool key Escape
else
  fail "no about box"
fi
exit $((failures > 0))
