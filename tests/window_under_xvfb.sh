#!/usr/bin/env bash
# Starts the built game in a real X window on a private Xvfb, waits for the main window and
# the splash, checks a few pixels of a screenshot, and that the window names the class its
# desktop entry expects (WM_CLASS, read with xprop, against StartupWMClass).
set -euo pipefail
. "$(dirname "$0")/xvfb_display.sh"
start_game_on_xvfb 1280x1024 "$1"

geometry=""
for _ in $(seq 100); do
    line=$(xwininfo -root -tree 2>/dev/null | grep '"Quindro v1.0.1' | head -n 1 || true)
    geometry=$(grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' <<<"$line" | head -n 1 || true)
    [ -n "$geometry" ] && break
    sleep 0.1
done
[ -n "$geometry" ] || { echo "the main window never appeared"; cat "$work/game.log"; exit 1; }
sleep 1 # the splash is up for two seconds

pixel() { convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:; }
import -window root "$work/shot.png"
read -r w h x y <<<"$(echo "$geometry" | tr 'x+' '  ')"
echo "main window ${w}x${h} at $x,$y"

fail=0
expect() {
    local got
    got=$(pixel "$1" "$2")
    if [ "$got" != "$3" ]; then echo "pixel $1,$2: $got, expected $3 ($4)"; fail=1; fi
}
# The window's green below the table, the table's green in its top-left cell under the splash's
# reach, and the splash's white top edge in the middle of the window.
expect $((x + 4)) $((y + h - 3)) "srgb(0,79,0)" "window background"
expect $((x + 9 + 2 + 5)) $((y + h - 445 + 32 + 2 + 5)) "srgb(0,128,0)" "table"
expect $((x + w / 2)) $((y + h / 2 - 241 / 2 + 2)) "srgb(255,255,255)" "splash"
kill -0 "$game_pid" || { echo "the game ended early"; fail=1; }

# WM_CLASS(STRING) = "instance", "class": a desktop matches the entry's StartupWMClass to it.
entry="$(dirname "$0")/../data/example.fogliaverde.Quindro.desktop"
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
class=$(xprop -id "$(awk '{print $1}' <<<"$line")" WM_CLASS)
echo "$class"
[ -n "$wanted" ] || { echo "the desktop entry names no StartupWMClass"; fail=1; }
grep -q ", \"$wanted\"\$" <<<"$class" || { echo "WM_CLASS is not of class \"$wanted\""; fail=1; }
exit $fail
