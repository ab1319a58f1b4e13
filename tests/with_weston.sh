#!/usr/bin/env bash
# Runs a command as a client of a private Wayland compositor: Debian's weston, its X11 backend
# with the pixman renderer in one 1280x1024 window at the top-left corner of a private Xvfb, so
# that xdotool's pointer and keys reach the client through the compositor, and screenshots of
# the X screen show what weston shows. The X screen is a little larger than weston's window: a
# pointer that leaves it and comes back tells weston where it is (weston follows X's pointer by
# its moves, and loses step where its own stops at an edge). The command gets WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland, a private XDG_RUNTIME_DIR
# (0700, as weston and the clients want it), DISPLAY (for xdotool and import) and WESTON_LOG,
# where weston writes every protocol message it receives and sends. WESTON_IDLE_TIME (seconds,
# 0 by default: never) locks the screen after that long without input. Everything goes when
# the command ends.
#   with_weston.sh COMMAND...
set -euo pipefail
. "$(dirname "$0")/xvfb_display.sh"
xvfb_pid=""
weston_pid=""
runtime=""
stop_weston() {
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || wait "$weston_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$runtime" ] || rm -rf "$runtime"
}
trap stop_weston EXIT
start_xvfb 1296x1040
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
export WESTON_LOG="$runtime/weston.log"
weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 \
    --socket=quindro-test --idle-time="${WESTON_IDLE_TIME:-0}" --no-config \
    --logger-scopes=log,proto --log="$WESTON_LOG" >"$runtime/weston.out" 2>&1 &
weston_pid=$!
# Ready once the desktop's background is up: its client has bound the shell's interface.
for _ in $(seq 100); do
    grep -q 'weston_desktop_shell.*set_background' "$WESTON_LOG" 2>/dev/null && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q 'weston_desktop_shell.*set_background' "$WESTON_LOG" 2>/dev/null; then
    echo "weston did not start"
    cat "$runtime/weston.out"
    exit 1
fi
export WAYLAND_DISPLAY=quindro-test
export QT_QPA_PLATFORM=wayland
"$@"
