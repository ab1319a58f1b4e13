#!/usr/bin/env bash
# Installs only Verbaris (its library and development package) into a temporary prefix, then
# builds against that prefix alone: the example host through find_package, which must save,
# change, translate and load back its texts and meet each failure; through pkg-config a small
# program, and a QtCore-only one that must be told why it gets no control; and the header under
# clang's check for reserved identifiers.
#   verbaris_package.sh BUILD_DIR SOURCE_DIR [EXTRA_CXX_FLAGS]
set -euo pipefail
build="$1"
source="$2"
flags="${3:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "$*"; exit 1; }

cmake --install "$build" --prefix "$prefix" --component verbaris >/dev/null
cmake --install "$build" --prefix "$prefix" --component verbaris-dev >/dev/null
[ -e "$prefix/lib/quindro" ] && fail "the game came with Verbaris's package"
for f in include/Verbaris/Verbaris.h include/Verbaris/verbaris_export.h \
         lib/libVerbaris.so lib/libVerbaris.so.1 lib/pkgconfig/verbaris.pc \
         lib/cmake/Verbaris/VerbarisConfig.cmake lib/cmake/Verbaris/VerbarisConfigVersion.cmake; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
soname=$(readelf -d "$prefix/lib/libVerbaris.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libVerbaris.so.1 ] || fail "SONAME is '$soname', not libVerbaris.so.1"

# The example, found through CMAKE_PREFIX_PATH only.
cmake -S "$source/examples" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror $flags" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "the example does not configure"; }
found=$(sed -n 's/^Verbaris_DIR:PATH=//p' "$work/example/CMakeCache.txt")
[ "$found" = "$prefix/lib/cmake/Verbaris" ] || fail "find_package found Verbaris in '$found'"
cmake --build "$work/example" --parallel >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the example does not build"; }
# Read whole first: grep -q leaving early would end ldd with SIGPIPE, which pipefail reports.
libraries=$(ldd "$work/example/verbaris_example")
grep -q "libVerbaris.so.1 => $prefix/lib/libVerbaris.so.1" <<<"$libraries" ||
    { echo "$libraries"; fail "the example does not use the installed library"; }
QT_QPA_PLATFORM=offscreen "$work/example/verbaris_example" >"$work/example.out" ||
    { cat "$work/example.out"; fail "the example did not come through"; }
# Its steps, as the example tells them.
for step in "changed them and loaded them back: every text came back" \
    "translated the file on disk and loaded it: Benvenuto, Dźwięk, in UTF-8 with its byte-order mark" \
    "a missing file: File not found - 53" "a folder that does not exist: Path not found: <the file> - 76" \
    "a window without Controls: Object doesn't support this property or method - 438"; do
    grep -qxF "ok: $step" "$work/example.out" || { cat "$work/example.out"; fail "the example did not tell: $step"; }
done

# pkg-config: the flags alone build a program that links the library.
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
version=$(pkg-config --modversion verbaris) || fail "pkg-config does not find verbaris"
[ "$version" = "$(sed -n 's/^Version: //p' "$prefix/lib/pkgconfig/verbaris.pc")" ] || fail "pkg-config gives version $version"
[ "$(pkg-config --variable=libdir verbaris)" -ef "$prefix/lib" ] || fail "pkg-config's libdir is not the prefix's"
# shellcheck disable=SC2046,SC2086
c++ -std=c++17 -Wall -Wextra -Wpedantic -Werror $flags "$source/tests/verbaris_linked.cpp" \
    $(pkg-config --cflags --libs verbaris) -Wl,-rpath,"$prefix/lib" -o "$work/linked"
"$work/linked"

# A QtCore-only program is told it cannot have a control, and goes on.
# shellcheck disable=SC2046,SC2086
c++ -std=c++17 -Wall -Wextra -Wpedantic -Werror $flags "$source/tests/verbaris_core_only.cpp" \
    $(pkg-config --cflags --libs verbaris) -Wl,-rpath,"$prefix/lib" -o "$work/core_only"
told=$("$work/core_only") || { echo "$told"; fail "the QtCore-only program was not told CO_E_NOTINITIALIZED"; }
[ "$told" = "without an application: 0x800401f0
with a QCoreApplication: 0x800401f0" ] || fail "the QtCore-only program was told: $told"

# No reserved identifier in the header (clang says so; Qt's own headers are the system's here);
# the old interface id only deprecated.
cflags=$(pkg-config --cflags verbaris)
if command -v clang++-14 >/dev/null; then
    qt=$(pkg-config --cflags-only-I Qt6Core | sed 's/-I/-isystem /g')
    # shellcheck disable=SC2086
    clang++-14 -std=c++17 -fsyntax-only -Wall -Wextra -Wreserved-identifier -Werror $qt \
        -I"$(pkg-config --variable=includedir verbaris)" \
        "$source/tests/verbaris_reserved_names.cpp" || fail "the header uses a reserved identifier"
fi
# shellcheck disable=SC2086
c++ -std=c++17 -fsyntax-only -Wall -Wextra -Werror -Wno-error=deprecated-declarations -DOLD_NAME \
    $cflags "$source/tests/verbaris_reserved_names.cpp" 2>"$work/old.log" ||
    { cat "$work/old.log"; fail "the old interface id no longer builds"; }
grep -q "IID__iLanguage.*deprecated" "$work/old.log" || { cat "$work/old.log"; fail "the old interface id is not marked deprecated"; }
