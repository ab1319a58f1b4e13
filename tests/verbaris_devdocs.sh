#!/usr/bin/env bash
# The development package's documents and checker, installed as a programmer gets them: the
# host-model guide, the manual pages of the checker and of the file format (sound to man, and
# where the header says), and the checker itself, which runs without any display or Qt GUI
# library over both shipped language files, built and installed.
#   verbaris_devdocs.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "$*"; exit 1; }

cmake --install "$build" --prefix "$prefix" --component verbaris >/dev/null
cmake --install "$build" --prefix "$prefix" --component verbaris-dev >/dev/null
header="$prefix/include/Verbaris/Verbaris.h"
# Every installed path the header names is there.
named=$(grep -o 'share/[a-z0-9/._-]*' "$header" | sort -u)
[ -n "$named" ] || fail "the header names no installed document"
for path in $named; do
    [ -e "$prefix/$path" ] || fail "the header names $path, which is not installed"
done
cmp -s "$prefix/share/doc/verbaris/verbaris-host-model.md" "$source/docs/verbaris-host-model.md" ||
    fail "the installed guide is not docs/verbaris-host-model.md"
for page in man1/verbaris-check.1.gz man5/verbaris-file.5.gz; do
    manual="$prefix/share/man/$page"
    [ -f "$manual" ] || fail "no manual page $page"
    complaints=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
    [ -z "$complaints" ] || fail "the manual page $page: $complaints"
    name=$(basename "$page" .gz)
    grep -q "(${name##*.})" "$header" || fail "the header does not point to ${name%.*}(${name##*.})"
done
MANWIDTH=80 man -l "$prefix/share/man/man5/verbaris-file.5.gz" | grep -q "verbaris-file - the language files of Verbaris" ||
    fail "verbaris-file(5) does not render its name"

# Read whole first: grep -q leaving early would end ldd with SIGPIPE, which pipefail reports.
checker="$prefix/bin/verbaris-check"
libraries=$(ldd "$checker")
grep -qE 'libQt6(Gui|Widgets)' <<<"$libraries" && fail "the checker links a Qt GUI library"
expected="$source/data/Lan-IT.vcb: 23 records, Windows-1252, line ends CR LF
$source/data/Lan-US.vcb: 23 records, Windows-1252, line ends CR LF"
for program in "$build/language/verbaris-check" "$checker"; do
    out=$(env -i PATH=/usr/bin:/bin "$program" "$source/data/Lan-IT.vcb" "$source/data/Lan-US.vcb" 2>"$work/err") ||
        { cat "$work/err"; fail "$program finds fault with the shipped files"; }
    [ ! -s "$work/err" ] || { cat "$work/err"; fail "$program complains of the shipped files"; }
    [ "$out" = "$expected" ] || fail "$program tells: $out"
done
echo "the guide, two manual pages and the checker installed; the shipped files check clean"
