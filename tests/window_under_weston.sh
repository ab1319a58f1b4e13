#!/usr/bin/env bash
# The built program as a client of weston (run by with_weston.sh): the app id weston receives
# for its windows names the desktop entry, the splash is drawn inside the main window (the game
# makes no other window, which weston could place anywhere), and the circling then goes on
# drawing. All read from weston's own protocol log and from the screen; tst_wayland reads the
# splash itself from the screen under weston, mutter and KWin.
#   window_under_weston.sh PROGRAM
set -euo pipefail
entry_dir="$(dirname "$0")/../data"
work=$(mktemp -d)
game_pid=""
trap '[ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
fail=0
problem() { echo "$*"; fail=1; }

"$1" >"$work/game.log" 2>&1 &
game_pid=$!
log() { grep -a "\] client " "$WESTON_LOG" || true; }
# The first text the pattern matches in the log, waiting up to ten seconds for it to come.
first_in_log() {
    local found=""
    for _ in $(seq 100); do
        found=$(log | grep -o "$1" | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}
# The app id a request of the game's gave the toplevel.
app_id_of() { log | grep "$client rq" | grep -o "$1\.set_app_id(\"[^\"]*\")" | head -n 1 | sed 's/.*("\(.*\)")/\1/'; }

# The main window: the toplevel titled with the game's caption.
title=$(first_in_log 'client 0x[0-9a-f]* rq xdg_toplevel@[0-9]*\.set_title("Quindro v1\.0\.1 - ')
[ -n "$title" ] || { echo "weston never heard of the main window"; cat "$work/game.log"; exit 1; }
client=$(grep -o 'client 0x[0-9a-f]*' <<<"$title")
main=$(grep -o 'xdg_toplevel@[0-9]*' <<<"$title")
app_id=$(app_id_of "$main")
echo "app id of the main window: $app_id"
[ -f "$entry_dir/$app_id.desktop" ] || problem "no desktop entry $app_id.desktop for the app id"

# The splash: inside the main window, no toplevel of its own, after the two seconds it shows.
sleep 3
others=$(log | grep "$client rq" | grep -o 'get_toplevel(new id xdg_toplevel@[0-9]*)' | grep -vc "$main)" || true)
[ "$others" -eq 0 ] || problem "the game made $others toplevel(s) besides the main window"
[ -z "$(log | grep "$client rq" | grep -o 'xdg_toplevel@[0-9]*\.set_parent' | head -n 1)" ] ||
    problem "a window of the game came with a transient parent: a box of its own"

# Then the cards circle: the main window keeps handing weston new frames, and the screen shows
# them.
commits() { log | grep "$client rq wl_surface@[0-9]*\.commit()" -c || true; }
sleep 1 # the rest of the first gathering
import -window root "$work/before.png"
before=$(commits)
sleep 1
after=$(commits)
import -window root "$work/after.png"
echo "surface commits in a second of circling: $((after - before))"
[ $((after - before)) -ge 30 ] || problem "the circling drew $((after - before)) frames in a second"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] 2>/dev/null || problem "the screen did not change while the cards circled ($changed)"
kill -0 "$game_pid" || problem "the game ended early"
exit $fail
