#!/usr/bin/env bash
# Runs a command as it would run on this machine without one of the desktop's packages that Qt
# programs meet at start-up. adwaita-qt6 and qt6-wayland: the package's files are hidden in a
# private mount namespace (every folder holding one of them is shown with the others only).
# at-spi2-core: the command talks to the session bus named by $BUS_WITHOUT_ACCESSIBILITY, on
# which no accessibility bus runs nor can be started.
# Usage: without_package.sh PACKAGE COMMAND [ARGS...]; `without_package.sh --check PACKAGE`
# says whether it can (the package installed, a mount namespace allowed).
set -euo pipefail

if [ "${1:-}" = "--check" ]; then
    dpkg-query -W -f='${Status}' "$2" 2>/dev/null | grep -q "install ok installed" || exit 1
    [ "$2" = at-spi2-core ] && exit 0
    exec "$0" "$2" true
fi

package="$1"
shift
if [ "$package" = at-spi2-core ]; then
    DBUS_SESSION_BUS_ADDRESS="$BUS_WITHOUT_ACCESSIBILITY" exec "$@"
fi

if [ "${QUINDRO_NAMESPACE:-}" != "$package" ]; then
    export QUINDRO_NAMESPACE="$package"
    # As root a mount namespace of its own; otherwise one inside a user namespace.
    own=(--mount --propagation private)
    unshare "${own[@]}" true 2>/dev/null || own=(--user --map-root-user "${own[@]}")
    exec unshare "${own[@]}" -- "$0" "$package" "$@"
fi

# Inside the namespace: a scratch tmpfs that goes with it.
scratch=$(mktemp -d)
mount -t tmpfs none "$scratch"
mapfile -t files < <(dpkg -L "$package" | while read -r f; do [ -f "$f" ] && echo "$f"; done)
declare -A hidden=()
for f in "${files[@]}"; do hidden["$f"]=1; done
n=0
for folder in $(printf '%s\n' "${files[@]}" | xargs -n1 dirname | sort -u); do
    n=$((n + 1))
    original="$scratch/original-$n" shown="$scratch/shown-$n"
    mkdir -p "$original" "$shown"
    mount --bind "$folder" "$original"
    for entry in "$folder"/* "$folder"/.[!.]*; do
        [ -e "$entry" ] || continue
        [ -n "${hidden[$entry]:-}" ] || ln -s "$original/${entry##*/}" "$shown/${entry##*/}"
    done
    mount --bind "$shown" "$folder"
done
unset QUINDRO_NAMESPACE
exec "$@"
