#!/usr/bin/env bash
# The game read through the desktop's accessibility bus, as a screen reader reads it: a private
# session bus, the AT-SPI bus and its registry, the built game on a private Xvfb, and
# screen_reader.py playing it with pyatspi and the keyboard. Links the game hands to the desktop
# go to a stand-in xdg-open that writes them down. Everything started here is stopped at the end,
# whatever happened.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$1"
probe="$2"
. "$here/xvfb_display.sh"

work=$(mktemp -d)
xvfb_pid="" bus_pid="" launcher_pid="" game_pid=""
stop_all() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    # The launcher leads its own process group: its bus and the registry go with it.
    [ -n "$launcher_pid" ] && kill -- "-$launcher_pid" 2>/dev/null || true
    [ -n "$bus_pid" ] && kill -- "-$bus_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap stop_all EXIT

# Sockets and caches of this run only.
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset AT_SPI_BUS_ADDRESS QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

start_xvfb 1280x1024
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!

# What a screen reader does first: it says one is running.
/usr/bin/python3 "$here/screen_reader.py" --enable || { cat "$work/launcher.log"; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<OPEN
#!/bin/sh
echo "\$1" >>"$work/opened"
OPEN
chmod +x "$work/bin/xdg-open"

unset QT_QPA_PLATFORM
PATH="$work/bin:$PATH" "$game" >"$work/game.log" 2>&1 &
game_pid=$!

status=0
/usr/bin/python3 "$here/screen_reader.py" --game-pid "$game_pid" --probe "$probe" \
    --opened "$work/opened" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- the game's output"
    cat "$work/game.log"
fi
exit "$status"
