#!/usr/bin/env bash
# Runs a command as a client of a private weston: with_compositor.sh weston.
#   with_weston.sh COMMAND...
exec "$(dirname "$0")/with_compositor.sh" weston "$@"
