#!/usr/bin/env bash
# What a fuzzing run reached of the language file's reader and writer: the compiler's coverage
# of their files, and every one of their functions that the run never entered. Exits 1 when
# there is any, so that a run that stopped reaching part of them fails.
#   coverage.sh BUILD_DIR SOURCE_DIR PROFRAW...
set -euo pipefail
build="$1"
source="$2"
shift 2
files=()
for f in ApplyText ControlKind ControlTable Cp1252 FileCheck FileText HostModel LoadOutcome \
    RecordCursor ReadFile QuickSave SaveText SaveCheck WriteFile InPlaceWrite Journal Beside \
    LockedFile Attributes; do
    files+=("$source/language/$f.cpp")
done
llvm-profdata-14 merge -sparse "$@" -o "$build/fuzz.profdata"
objects=("$build/bin/fuzz_load" -object "$(readlink -f "$build/bin/libVerbaris.so")")
echo "Coverage of the reader and the writer:"
llvm-cov-14 report "${objects[@]}" -instr-profile="$build/fuzz.profdata" "${files[@]}"
# Functions no input can reach, with the reason.
#   growGroupSlots: Load sets room aside for as many groups as the window counts controls, up
#   to 1,048,576; only a window of more controls than that needs more, and no input makes one.
unreachable="_ZN8verbaris4file12ControlTable14growGroupSlotsEv"
llvm-cov-14 export "${objects[@]}" -instr-profile="$build/fuzz.profdata" "${files[@]}" |
    UNREACHABLE="$unreachable" python3 -c '
import json, os, sys
files = set(sys.argv[1:])
unreachable = set(os.environ["UNREACHABLE"].split())
missed = sorted({f["name"] for d in json.load(sys.stdin)["data"] for f in d["functions"]
                 if f["count"] == 0 and set(f["filenames"]) & files
                 and f["name"] not in unreachable})
for name in missed:
    print("never reached:", name)
print(f"{len(missed)} functions of the reader and the writer never reached")
sys.exit(1 if missed else 0)' "${files[@]}" | c++filt
