#!/usr/bin/env bash
# The built game on a 640x480 screen of a private Xvfb: the window opens with its top-left
# corner on the screen, F10 opens the first menu with its first item highlighted, the arrows,
# Return and Escape walk the menus, and no separator shows any text, in Italian and in English.
set -euo pipefail
. "$(dirname "$0")/xvfb_display.sh"
start_game_on_xvfb 640x480 "$1"

main=""
for _ in $(seq 100); do
    main=$(xwininfo -root -children 2>/dev/null | grep '"Quindro v1.0.1' | awk '{print $1}' || true)
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || { echo "the main window never appeared"; cat "$work/game.log"; exit 1; }

fail=0
problem() { echo "$*"; fail=1; }

# Centred as on any screen, but the left edge held at the screen's: 640 / 2 - 732 / 2 is -46.
read -r w h x y < <(xwininfo -id "$main" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h, x, y}')
echo "main window ${w}x${h} at $x,$y"
[ "$x" -eq 0 ] || problem "window left $x, expected 0"
[ "$y" -eq $((479 / 2 - (h - 1) / 2)) ] || problem "window top $y, expected $((479 / 2 - (h - 1) / 2))"

# The game's other windows on show, one a line: "menu" or "window", then "w h x y". Menus are
# the override-redirect windows, unlike the main window and the splash.
shown_windows() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        [ "$id" = "$main" ] && continue
        xwininfo -id "$id" 2>/dev/null | awk '
            /Map State:/ {viewable = ($NF == "IsViewable")}
            /Override Redirect State:/ {popup = ($NF == "yes")}
            /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
            /Width:/ {w=$NF} /Height:/ {h=$NF}
            END {if (viewable) print (popup ? "menu" : "window"), w, h, x, y}'
    done
}

# The open menu's geometry as "w h x y", or nothing when no menu is open.
open_menu() {
    shown_windows | awk '!found && $1 == "menu" && $2 > 20 && $3 > 20 {print $2, $3, $4, $5; found = 1}'
}

key() {
    xdotool key "$1"
    sleep 0.3
}

# What the open menu shows: its separator lines, the rows drawn in the highlight, and any dark
# pixel (text) on a separator's row. A separator line is one light grey across the menu.
describe_menu() {
    local geometry
    geometry=$(open_menu)
    [ -n "$geometry" ] || { echo "no menu open"; return; }
    read -r mw mh mx my <<<"$geometry"
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "${mw}x${mh}+${mx}+${my}" +repage "$work/menu.ppm"
    python3 - "$work/menu.ppm" <<'PY'
import sys
from collections import Counter
data = open(sys.argv[1], "rb").read()
magic, size, depth, pixels = data.split(b"\n", 3)
w, h = map(int, size.split())
def px(x, y):
    i = (y * w + x) * 3
    return tuple(pixels[i:i + 3])
lines, highlighted = [], []
# Inside the menu's one-pixel border.
for y in range(1, h - 1):
    colour, count = Counter(px(x, y) for x in range(1, w - 1)).most_common(1)[0]
    r, g, b = colour
    if b - r > 100 and count > w * 0.7:
        highlighted.append(y)
    elif r == g == b and 120 < r < 240 and count > w * 0.8:
        lines.append(y)
dark = sum(1 for line in lines for y in range(line - 4, line + 5)
           for x in range(1, w - 1) if sum(px(x, y)) < 300)
if not highlighted:
    where = "nothing highlighted"
else:
    before = sum(1 for line in lines if line < highlighted[0])
    where = f"highlight after {before} of them" + (" from the top" if highlighted[0] <= 2 else "")
print(f"{len(lines)} separators, {where}, {dark} dark pixels on separator rows")
PY
}

# Looks again for a few seconds: a slow build may take a while to draw.
expect_menu() {
    local got
    for _ in $(seq 8); do
        got=$(describe_menu)
        [ "$got" = "$2" ] && return
        sleep 0.4
    done
    problem "$1: $got, expected $2"
}

expect_no_menu() {
    for _ in $(seq 8); do
        [ -z "$(open_menu)" ] && return
        sleep 0.4
    done
    problem "$1 left the menu open"
}

# Any other window of the game that is up, such as the splash.
other_window() {
    shown_windows | awk '!found && $1 == "window" {print "up"; found = 1}'
}
# The splash comes after the window's first frame, later in a slow build: wait for it to come
# and then to go. Focus given while it is up goes to it, and a second focus on a window that
# already has it tells Qt nothing.
for _ in $(seq 300); do
    [ -n "$(other_window)" ] && break
    sleep 0.1
done
for _ in $(seq 300); do
    [ -z "$(other_window)" ] && break
    sleep 0.1
done
# A desktop gives the window the keyboard when the splash has gone; there is no window manager
# here to do it.
xdotool windowfocus --sync "$main"

# The first gathering keeps the menus off for a few seconds: F10 until the menu opens.
for _ in $(seq 60); do
    key F10
    [ -n "$(open_menu)" ] && break
done
[ -n "$(open_menu)" ] || problem "F10 opened no menu"
expect_menu "F10" "3 separators, highlight after 0 of them from the top, 0 dark pixels on separator rows"
# Before the first game only the enabled items take the highlight: "Annulla mossa", "Esci".
key Down
expect_menu "one down" "3 separators, highlight after 1 of them, 0 dark pixels on separator rows"
key Down
expect_menu "two down" "3 separators, highlight after 3 of them, 0 dark pixels on separator rows"
key Escape
expect_no_menu Escape
key Escape

key F10
key Right
expect_menu "the Language menu" "1 separators, highlight after 0 of them from the top, 0 dark pixels on separator rows"
key Down
expect_menu "down to English" "1 separators, highlight after 1 of them, 0 dark pixels on separator rows"
key Return
expect_no_menu Return

key F10
expect_menu "F10 in English" "3 separators, highlight after 0 of them from the top, 0 dark pixels on separator rows"
key Escape
key Escape

kill -0 "$game_pid" || problem "the game ended early"
exit $fail
