#!/usr/bin/env bash
# Installs into a temporary prefix, starts the installed launcher headless from another
# folder, and checks that the program loaded Verbaris from its own folder, with both language
# files beside it.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$prefix" "$elsewhere"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
folder="$prefix/lib/quindro"
for f in quindro libVerbaris.so Lan-IT.vcb Lan-US.vcb; do
    [ -f "$folder/$f" ] || { echo "missing from the program folder: $f"; exit 1; }
done
cmp "$folder/Lan-IT.vcb" "$(dirname "$0")/../data/Lan-IT.vcb"
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null
for size in 16 24 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/example.fogliaverde.Quindro.png" ] ||
        { echo "no ${size}px icon"; exit 1; }
done

cd "$elsewhere"
QT_QPA_PLATFORM=offscreen "$prefix/bin/quindro" >"$elsewhere/log" 2>&1 &
pid=$!
for _ in $(seq 50); do
    grep -q "$folder/libVerbaris.so" "/proc/$pid/maps" 2>/dev/null && break
    sleep 0.1
done
if ! grep -q "$folder/libVerbaris.so" "/proc/$pid/maps"; then
    echo "the installed program did not load $folder/libVerbaris.so"
    cat "$elsewhere/log"
    exit 1
fi
kill -0 "$pid" || { echo "the installed program ended"; exit 1; }
echo "loaded $(grep -o "$folder/libVerbaris.so" "/proc/$pid/maps" | head -n 1)"
