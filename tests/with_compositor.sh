#!/usr/bin/env bash
# Runs a command as a client of a private Wayland compositor nested in a private Xvfb: weston
# (Debian's reference compositor), mutter (GNOME's) or kwin_wayland (KDE's), each with its output
# of 1280x1024 at the X screen's top-left corner, so that xdotool's pointer and keys reach the
# client through the compositor and screenshots of the X screen show what it shows. The X screen
# is a little larger than the output: a pointer that leaves it and comes back tells the
# compositor where it is. Each runs on a private 0700 XDG_RUNTIME_DIR and a private session bus.
# The command gets WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland, DISPLAY (for xdotool and import),
# QUINDRO_COMPOSITOR (which one) and, under weston, WESTON_LOG, where weston writes every protocol
# message it receives and sends; WESTON_IDLE_TIME (seconds, 0 by default: never) locks weston's
# screen after that long without input. Everything goes when the command ends.
#   with_compositor.sh weston|mutter|kwin COMMAND...
set -euo pipefail
. "$(dirname "$0")/xvfb_display.sh"
compositor="$1"
shift
xvfb_pid=""
compositor_pid=""
bus_pid=""
runtime=""
stop_all() {
    [ -z "$compositor_pid" ] || kill "$compositor_pid" 2>/dev/null || true
    [ -z "$compositor_pid" ] || wait "$compositor_pid" 2>/dev/null || true
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$runtime" ] || rm -rf "$runtime"
}
trap stop_all EXIT
start_xvfb 1296x1040
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
socket=quindro-test
log="$runtime/compositor.log"

# Waits up to ten seconds for the condition, as long as the compositor runs.
wait_for() {
    for _ in $(seq 100); do
        eval "$1" && return 0
        kill -0 "$compositor_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "$compositor did not start"
    cat "$log"
    exit 1
}

case "$compositor" in
weston)
    export WESTON_LOG="$runtime/weston.log"
    weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 \
        --socket="$socket" --idle-time="${WESTON_IDLE_TIME:-0}" --no-config \
        --logger-scopes=log,proto --log="$WESTON_LOG" >"$log" 2>&1 &
    compositor_pid=$!
    # Ready once the desktop's background is up: its client has bound the shell's interface.
    wait_for "grep -q 'weston_desktop_shell.*set_background' '$WESTON_LOG' 2>/dev/null"
    ;;
mutter)
    MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 mutter --nested --wayland --no-x11 \
        --wayland-display "$socket" >"$log" 2>&1 &
    compositor_pid=$!
    # Ready once its output is on the X screen and it takes clients.
    wait_for "[ -S '$runtime/$socket' ] && xwininfo -root -tree | grep -q '\"mutter\"'"
    ;;
kwin)
    # The installed binary carries a file capability that a sandbox may refuse; a copy carries
    # none, and keeps the name under which kwin finds its own platform plugins. Without OpenGL it
    # composites with QPainter.
    mkdir "$runtime/bin"
    cp /usr/bin/kwin_wayland "$runtime/bin/kwin_wayland"
    KWIN_COMPOSE=Q "$runtime/bin/kwin_wayland" --x11-display "$DISPLAY" --width 1280 \
        --height 1024 --socket "$socket" >"$log" 2>&1 &
    compositor_pid=$!
    wait_for "[ -S '$runtime/$socket' ] && xwininfo -root -tree | grep -q 'KDE Wayland Compositor'"
    ;;
*)
    echo "with_compositor.sh: no compositor named '$compositor' (weston, mutter or kwin)" >&2
    exit 2
    ;;
esac

export WAYLAND_DISPLAY="$socket"
export QT_QPA_PLATFORM=wayland
export QUINDRO_COMPOSITOR="$compositor"
"$@"
