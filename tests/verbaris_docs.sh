#!/usr/bin/env bash
# Every program of docs/verbaris-host-model.md, built and run as printed there, against Verbaris
# installed into a prefix of its own: the page's shell blocks in order, once for each of its C++
# blocks, which is main.cpp beside the page's CMake block as CMakeLists.txt. The page's
# /opt/verbaris becomes that prefix, and its build folder the one under test.
#   verbaris_docs.sh BUILD_DIR SOURCE_DIR [EXTRA_CXX_FLAGS]
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$2"
flags="-Wall -Wextra -Wpedantic -Werror ${3:-}"
doc="$source/docs/verbaris-host-model.md"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# The fenced blocks, each in a file of its own named for its language.
awk -v dir="$work" '
    /^```[a-z]+$/ && !inside { inside = 1; n++; file = sprintf("%s/block-%02d.%s", dir, n, substr($0, 4)); next }
    /^```$/ && inside { inside = 0; close(file); next }
    inside { print > file }' "$doc"
shopt -s nullglob
programs=("$work"/block-*.cpp)
cmakes=("$work"/block-*.cmake)
shells=("$work"/block-*.sh)
[ ${#programs[@]} -ge 2 ] || fail "the page shows ${#programs[@]} programs"
[ ${#cmakes[@]} -eq 1 ] || fail "the page shows ${#cmakes[@]} CMake files"
[ ${#shells[@]} -ge 3 ] || fail "the page shows ${#shells[@]} shell blocks"

prefix="$work/prefix"
for block in "${shells[@]}"; do
    sed -e "s|/opt/verbaris|$prefix|g" -e "s|--install build |--install $build |g" "$block"
done >"$work/steps.sh"

# The flags of this build reach both compilers the page calls.
mkdir "$work/bin"
printf '#!/bin/sh\nexec /usr/bin/c++ %s "$@"\n' "$flags" >"$work/bin/c++"
chmod +x "$work/bin/c++"
export PATH="$work/bin:$PATH" CXXFLAGS="$flags"

for program in "${programs[@]}"; do
    project="$work/$(basename "$program" .cpp)"
    mkdir "$project"
    cp "$program" "$project/main.cpp"
    cp "${cmakes[0]}" "$project/CMakeLists.txt"
    (cd "$project" && bash -euo pipefail "$work/steps.sh") >"$project.log" 2>&1 ||
        { cat "$project.log"; fail "$(basename "$program"): the page's steps failed"; }
    # Both ways of building ran the program: through CMake and through pkg-config.
    [ -x "$project/build-myprogram/myprogram" ] && [ -x "$project/myprogram" ] ||
        fail "$(basename "$program") was not built both ways"
done
echo "${#programs[@]} programs of the page built both ways and ran"
