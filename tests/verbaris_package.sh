#!/usr/bin/env bash
# Installs only Verbaris (its library and development package) into a temporary prefix, then
# builds against that prefix alone: the example host through find_package, which must save,
# change and load back its texts, and a small program through pkg-config.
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
ldd "$work/example/verbaris_example" | grep -q "libVerbaris.so.1 => $prefix/lib/libVerbaris.so.1" ||
    { ldd "$work/example/verbaris_example"; fail "the example does not use the installed library"; }
QT_QPA_PLATFORM=offscreen "$work/example/verbaris_example"

# pkg-config: the flags alone build a program that links the library.
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
version=$(pkg-config --modversion verbaris) || fail "pkg-config does not find verbaris"
[ "$version" = "$(sed -n 's/^Version: //p' "$prefix/lib/pkgconfig/verbaris.pc")" ] || fail "pkg-config gives version $version"
[ "$(pkg-config --variable=libdir verbaris)" -ef "$prefix/lib" ] || fail "pkg-config's libdir is not the prefix's"
# shellcheck disable=SC2046,SC2086
c++ -std=c++17 -Wall -Wextra -Wpedantic -Werror $flags "$source/tests/verbaris_linked.cpp" \
    $(pkg-config --cflags --libs verbaris) -Wl,-rpath,"$prefix/lib" -o "$work/linked"
"$work/linked"
