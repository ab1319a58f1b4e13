#!/usr/bin/env bash
# Reads the built program and library for Debian's usual hardening: full RELRO, bind-now, a
# stack protector, fortified libc calls, and a position-independent program. Every binary the
# build makes, and every binary its install lays out, searches for libraries only in absolute
# folders or beside itself: an empty entry or a relative one is the folder the player starts it
# from, where any library planted there would be loaded.
#   hardening.sh BUILD_DIR PROGRAM LIBRARY...
set -euo pipefail
build="$1"
shift
status=0
missing() { echo "$1: $2"; status=1; }

# search_paths BINARY: each entry of its RUNPATH and RPATH, one a line.
search_paths() {
    readelf -dW "$1" | sed -n 's/.*Library \(runpath\|rpath\): \[\(.*\)\]$/\2/p' |
        while IFS= read -r list; do
            # An empty list, or an empty entry at either end, is an empty path too.
            printf '%s\n' "$list" | awk -F: '{for (i = 1; i <= NF; i++) print $i}'
        done
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
checked=0
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = "177ELF" ] || continue
    checked=$((checked + 1))
    while IFS= read -r entry; do
        case "$entry" in
            /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
            *) missing "$file" "searches '$entry' for libraries" ;;
        esac
    done < <(search_paths "$file" | sort -u)
done < <(find "$build/bin" "$build/tests" "$build/tools" "$prefix" -type f -print0)
[ "$checked" -gt 0 ] || missing "$build" "no binary found to check"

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
[ "$status" -eq 0 ] && echo "hardened: $*; library paths of $checked binaries checked"
exit "$status"
