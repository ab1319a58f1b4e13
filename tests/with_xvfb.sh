#!/usr/bin/env bash
# Runs a command against a private Xvfb display (XVFB_SCREEN, 1280x1024x24 by default), with Qt
# on its X11 platform, and takes the display down afterwards.
set -euo pipefail
xvfb_pid=""
unset DISPLAY
for n in $(seq 200 240); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 ${XVFB_SCREEN:-1280x1024x24} -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; break; }
    kill "$xvfb_pid" 2>/dev/null || true
done
[ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ] || { echo "no Xvfb display could be started"; exit 1; }
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=xcb
"$@"
