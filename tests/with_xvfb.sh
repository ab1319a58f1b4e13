#!/usr/bin/env bash
# Runs a command against a private Xvfb display (XVFB_SCREEN, 1280x1024 by default), with Qt on
# its X11 platform, and takes the display down afterwards.
set -euo pipefail
. "$(dirname "$0")/xvfb_display.sh"
xvfb_pid=""
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
start_xvfb "${XVFB_SCREEN:-1280x1024}"
export QT_QPA_PLATFORM=xcb
"$@"
