#!/usr/bin/env bash
# Reads the built program and library for Debian's usual hardening: full RELRO, bind-now, a
# stack protector, fortified libc calls, and a position-independent program.
#   hardening.sh PROGRAM LIBRARY...
set -euo pipefail
status=0
missing() { echo "$1: $2"; status=1; }

for binary in "$@"; do
    headers=$(readelf -lW "$binary")
    dynamic=$(readelf -dW "$binary")
    grep -q 'GNU_RELRO' <<<"$headers" || missing "$binary" "no RELRO segment"
    grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" ||
        missing "$binary" "symbols not bound at start (-z now)"
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q ' __stack_chk_fail' <<<"$symbols" || missing "$binary" "no stack protector"
    # The fortified variants are chosen in glibc's headers, which then appear in the line table.
    # (Captured first: grep -q ending early would break the pipe under pipefail.)
    if grep -q '\.debug_line' <<<"$(readelf -SW "$binary")"; then
        lines=$(readelf --debug-dump=line "$binary" 2>/dev/null)
        grep -qE '(string_fortified|stdio2|fcntl2)\.h' <<<"$lines" ||
            missing "$binary" "built without _FORTIFY_SOURCE"
    else
        echo "$binary: no debug information, fortification not checked"
    fi
    if ! grep -q '(SONAME)' <<<"$dynamic"; then
        grep -q 'Type: *DYN' <<<"$(readelf -hW "$binary")" && grep -qE '\(FLAGS_1\).*PIE' <<<"$dynamic" ||
            missing "$binary" "not a position-independent executable"
    fi
done
[ "$status" -eq 0 ] && echo "hardened: $*"
exit "$status"
