#!/usr/bin/env bash
# Installs into a temporary prefix, starts the installed launcher headless from another
# folder, and checks that the program loaded Verbaris from its own folder, with both language
# files beside it, and that the desktop entry, the metadata and the manual page are sound. Then
# the package: made as `make deb` makes it, read by lintian, installed with apt, started, and
# removed with apt, which must leave nothing of it behind.
#   installed_program.sh BUILD_DIR
set -euo pipefail
build="$1"
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
package_dir=""
installed=""
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    if [ -n "$installed" ]; then
        as_root flock /tmp/quindro-apt.lock apt-get remove -y -q quindro >/dev/null 2>&1 || true
    fi
    rm -rf "$prefix" "$elsewhere" ${package_dir:+"$package_dir"}
}
trap cleanup EXIT
fail() {
    echo "$*"
    exit 1
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

# started_from_elsewhere LAUNCHER FOLDER: the launcher, run headless from another folder, loads
# Verbaris from FOLDER and keeps running.
started_from_elsewhere() {
    local launcher="$1" folder="$2"
    (cd "$elsewhere" && exec env QT_QPA_PLATFORM=offscreen "$launcher" >"$elsewhere/log" 2>&1) &
    pid=$!
    for _ in $(seq 50); do
        grep -q "$folder/libVerbaris.so" "/proc/$pid/maps" 2>/dev/null && break
        sleep 0.1
    done
    if ! grep -q "$folder/libVerbaris.so" "/proc/$pid/maps"; then
        cat "$elsewhere/log"
        fail "$launcher did not load $folder/libVerbaris.so"
    fi
    kill -0 "$pid" || fail "$launcher ended"
    echo "loaded $(grep -o "$folder/libVerbaris.so[^ ]*" "/proc/$pid/maps" | head -n 1)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

# The warnings and errors lintian may show: each is named, with its reason, in the README's
# packaging paragraph.
lintian_allowed=()

cmake --install "$build" --prefix "$prefix" >/dev/null
folder="$prefix/lib/quindro"
for f in quindro libVerbaris.so Lan-IT.vcb Lan-US.vcb; do
    [ -f "$folder/$f" ] || fail "missing from the program folder: $f"
done
cmp "$folder/Lan-IT.vcb" "$here/../data/Lan-IT.vcb"
desktop-file-validate "$prefix"/share/applications/*.desktop
# The maker's domain is a reserved example one, which the validator does not know as a domain;
# nothing else may be reported.
metadata=$(appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml 2>&1) ||
    fail "$metadata"
unexpected=$(grep -E '^[EWI]:' <<<"$metadata" | grep -v ' cid-maybe-not-rdns ' || true)
[ -z "$unexpected" ] || fail "AppStream: $unexpected"
for size in 16 24 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/example.fogliaverde.Quindro.png" ] ||
        fail "no ${size}px icon"
done
manual="$prefix/share/man/man6/quindro.6.gz"
[ -f "$manual" ] || fail "no manual page quindro(6)"
complaints=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
[ -z "$complaints" ] || fail "the manual page: $complaints"
zcat "$manual" | grep -q '^\.TH QUINDRO 6 ' || fail "the manual page is not quindro(6)"

started_from_elsewhere "$prefix/bin/quindro" "$folder"

# The package.
as_root true || fail "installing the package needs root's rights (or sudo without a password)"
if dpkg-query -W -f='${db:Status-Abbrev}' quindro 2>/dev/null | grep -q '^.[^n]'; then
    fail "a quindro package is installed already: this test installs and removes its own"
fi
package_dir=$(mktemp -d)
chmod 755 "$package_dir"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$package_dir" >/dev/null
deb=$(find "$package_dir" -maxdepth 1 -name 'quindro_*.deb')
[ -n "$deb" ] || fail "cpack made no package"
chmod 644 "$deb"
control=$(dpkg-deb -I "$deb")
grep -q '^ Depends:.*fonts-dejavu-extra' <<<"$control" || fail "the package does not depend on fonts-dejavu-extra"
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm' || true)
[ -z "$scripts" ] || fail "maintainer scripts in the package: $scripts"

# lintian refuses to be trusted with root's rights: it reads the package as nobody.
mkdir -m 1777 "$package_dir/home"
lintian_status=0
report=$(cd "$package_dir" && setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$package_dir/home" lintian --no-cfg "$deb" 2>&1) || lintian_status=$?
# 1 is lintian's answer for errors found, which the tags below name; anything else failed.
[ "$lintian_status" -le 1 ] || fail "lintian did not run: $report"
tags=$(grep -E '^[EW]: ' <<<"$report" | awk '{print $3}' | sort -u || true)
for tag in $tags; do
    [[ " ${lintian_allowed[*]} " == *" $tag "* ]] || fail "lintian: $(grep " $tag" <<<"$report")"
done
echo "lintian: ${tags:-no warnings}"

files_of_package() { dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||'; }
installed=yes
as_root flock /tmp/quindro-apt.lock env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "$deb" >"$package_dir/apt.log" 2>&1 ||
    { cat "$package_dir/apt.log"; fail "apt could not install the package"; }
dpkg-query -W -f='${db:Status-Abbrev}' quindro | grep -q '^ii' || fail "the package is not installed"
started_from_elsewhere /usr/bin/quindro /usr/lib/quindro
[ "$(man -w 6 quindro)" = /usr/share/man/man6/quindro.6.gz ] || fail "man does not find quindro(6)"

as_root flock /tmp/quindro-apt.lock env DEBIAN_FRONTEND=noninteractive \
    apt-get remove -y -q quindro >"$package_dir/apt.log" 2>&1 ||
    { cat "$package_dir/apt.log"; fail "apt could not remove the package"; }
installed=""
state=$(dpkg-query -W -f='${db:Status-Abbrev}' quindro 2>/dev/null || true)
[ -z "$state" ] || [[ "$state" == un* ]] || fail "after apt remove the package is still known as '$state'"
left=$(files_of_package | grep -vE '^/?$' | grep -vxE '/usr(/(bin|lib|share(/(applications|doc|icons(/hicolor(/[0-9]+x[0-9]+(/apps)?)?)?|man(/man6)?|metainfo))?))?' |
    while IFS= read -r path; do [ -e "$path" ] || [ -L "$path" ] && echo "$path"; done || true)
[ -z "$left" ] || fail "left behind by apt remove: $left"
echo "installed, started and removed $(basename "$deb")"
