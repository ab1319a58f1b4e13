#!/usr/bin/env bash
# `make bench`: measures Quindro against a bare Qt window (and against kpat and aisleriot
# when they are installed) under a private Xvfb, and prints one table.
set -euo pipefail
build="${1:-build-release}"
runs="${RUNS:-5}"
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 140 180); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; break; }
    kill "$xvfb_pid" 2>/dev/null || true
done
[ -n "${DISPLAY:-}" ] || { echo "no Xvfb display could be started"; exit 1; }
unset QT_QPA_PLATFORM
# kpat will not start without a session bus; a private one for this run.
if command -v dbus-daemon >/dev/null; then
    { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS
fi

value() { awk -v k="$1" '$1 == k { v = $2 } END { print v }' "$2"; }
measure() { python3 "$(dirname "$0")/measure.py" "$runs" "$@"; }

echo "Measuring start-up and memory, $runs runs each..." >&2
measure "$build/bin/quindro" >"$work/quindro"
measure "$build/bench/bench_bare_window" >"$work/bare"
for peer in kpat sol; do
    if command -v "$peer" >/dev/null || [ -x "/usr/games/$peer" ]; then
        args=()
        [ "$peer" = sol ] && args=(--variation gaps)
        measure "$(command -v "$peer" || echo "/usr/games/$peer")" "${args[@]}" >"$work/$peer" || rm -f "$work/$peer"
    fi
done

echo "Measuring the circling (about 25 s)..." >&2
"$build/bench/bench_circling" 10 >"$work/circling" 2>/dev/null
# The baseline circling: its processor time over 10 s, after a second to settle.
"$build/bench/bench_bare_circling" >/dev/null 2>&1 &
bare_pid=$!
sleep 1
t0=$(awk '{ print $14 + $15 }' "/proc/$bare_pid/stat")
sleep 10
t1=$(awk '{ print $14 + $15 }' "/proc/$bare_pid/stat")
kill "$bare_pid"
wait "$bare_pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
bare_circling=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / 10 }')

echo "In-process benchmarks..." >&2
"$build/bench/bench_inprocess" -o "$work/inproc.txt,txt" >"$work/inproc.out" 2>&1 || { cat "$work/inproc.out"; exit 1; }
echo "Solving every table on every core (some minutes)..." >&2
"$build/bench/bench_solver" >"$work/solver"
bench_ms() { grep -F -A1 "RESULT : Bench::$1" "$work/inproc.txt" | grep -o '[0-9.]* msecs per iteration' | head -n 1 | awk '{ print $1 }'; }

row() { printf '| %-44s | %12s | %14s | %7s | %-10s |\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
verdict() { awk -v v="$1" -v lim="$2" -v dir="$3" 'BEGIN { ok = (dir == "max") ? v <= lim : v >= lim; print ok ? "ok" : "MISSED" }'; }

q_start=$(value startup_ms "$work/quindro"); b_start=$(value startup_ms "$work/bare")
q_rss=$(value rss_mb "$work/quindro"); b_rss=$(value rss_mb "$work/bare")
q_anon=$(value anon_mb "$work/quindro"); b_anon=$(value anon_mb "$work/bare")
c_cpu=$(value circling_cpu_percent "$work/circling")
faces=$(bench_ms 'facesAndGrid():')
frame=$(value circling_frame_us "$work/inproc.out")
load1k=$(bench_ms 'verbarisLoad():"1000":')
load10k=$(bench_ms 'verbarisLoad():"10000":')
load100k=$(bench_ms 'verbarisLoad():"100000":')

row "figure" "Quindro" "baseline" "ratio" "target"
row "--------------------------------------------" "------------" "--------------" "-------" "----------"
row "start-up to window mapped (ms)" "$q_start" "$b_start bare Qt" "$(ratio "$q_start" "$b_start")" "$(verdict "$(ratio "$q_start" "$b_start")" 1.2 max) <=1.2"
row "resident memory 3 s after mapping (MB)" "$q_rss" "$b_rss bare Qt" "$(ratio "$q_rss" "$b_rss")" "$(verdict "$(ratio "$q_rss" "$b_rss")" 1.3 max) <=1.3"
row "anonymous memory 3 s after mapping (MB)" "$q_anon" "$b_anon bare Qt" "$(ratio "$q_anon" "$b_anon")" "-"
for peer in kpat sol; do
    if [ -f "$work/$peer" ]; then
        p_start=$(value startup_ms "$work/$peer"); p_anon=$(value anon_mb "$work/$peer")
        row "start-up against $peer (ms)" "$q_start" "$p_start $peer" "$(ratio "$q_start" "$p_start")" "$(verdict "$(ratio "$q_start" "$p_start")" 0.5 max) <=0.5"
        row "anonymous memory against $peer (MB)" "$q_anon" "$p_anon $peer" "$(ratio "$q_anon" "$p_anon")" "$(verdict "$(ratio "$q_anon" "$p_anon")" 0.5 max) <=0.5"
    else
        row "against $peer" "-" "not installed" "-" "-"
    fi
done
row "idle circling, processor (% of a core)" "$c_cpu" "$bare_circling bare 32" "$(ratio "$c_cpu" "$bare_circling")" "$(verdict "$c_cpu" 5 max) <=5%"
row "idle circling, frames shown per second" "$(value circling_fps "$work/circling")" "-" "-" "$(verdict "$(value circling_fps "$work/circling")" 55 min) >=55"
row "circling while hidden (% of a core)" "$(value hidden_cpu_percent "$work/circling")" "-" "-" "$(verdict "$(value hidden_cpu_percent "$work/circling")" 0.5 max) <0.5%"
row "frames painted while hidden" "$(value hidden_paints "$work/circling")" "-" "-" "$(verdict "$(value hidden_paints "$work/circling")" 0 max) 0"
row "nothing happening (% of a core)" "$(value idle_cpu_percent "$work/circling")" "-" "-" "$(verdict "$(value idle_cpu_percent "$work/circling")" 0.5 max) <0.5%"
row "one circling frame, in process (us)" "$frame" "-" "-" "$(verdict "$frame" 2000 max) <2000"
row "BuildCardFaces + DrawTableGrid (ms)" "$faces" "-" "-" "$(verdict "$faces" 5 max) <5"
row "new game, command to last landing (s)" "$(value new_game_seconds "$work/circling")" "-" "-" "2..8"
row "glide back across the table (frames)" "$(value glide_across_frames "$work/circling")" "-" "-" "$(verdict "$(value glide_across_frames "$work/circling")" 3 min) >=3"
row "DealGrid, tables per second" "$(value deal_tables_per_second "$work/inproc.out")" "-" "-" "-"
row "Verbaris Load, 1,000 controls (ms)" "$load1k" "-" "-" "-"
row "Verbaris Load, 10,000 controls (ms)" "$load10k" "1,000: $load1k" "$(ratio "$load10k" "$load1k")" "$(verdict "$load10k" 50 max) <=50"
row "Verbaris Load, 100,000 controls (ms)" "$load100k" "10,000: $load10k" "$(ratio "$load100k" "$load10k")" "linear"
shape() { bench_ms "verbarisLoadShape():\"$1\":"; }
row "Verbaris Load, one array of 10,000 members (ms)" "$(shape 'array of 10,000 members')" "1,000: $(shape 'array of 1,000 members')" "$(ratio "$(shape 'array of 10,000 members')" "$(shape 'array of 1,000 members')")" "$(verdict "$(shape 'array of 10,000 members')" 50 max) <=50"
row "Verbaris Load, 100,000 records without end (ms)" "$(shape '100,000 records without end')" "10,000: $(shape '10,000 records without end')" "$(ratio "$(shape '100,000 records without end')" "$(shape '10,000 records without end')")" "linear"
row "Verbaris Load, 10,000 toolbars of one name (ms)" "$(shape '10,000 toolbars of one name')" "1,000: $(shape '1,000 toolbars of one name')" "$(ratio "$(shape '10,000 toolbars of one name')" "$(shape '1,000 toolbars of one name')")" "linear"
row "Verbaris Load, peak memory per byte of file" "$(value verbaris_load_memory_per_byte "$work/inproc.out")" "-" "-" "$(verdict "$(value verbaris_load_memory_per_byte "$work/inproc.out")" 4 max) <=4"
solver() { value "$1" "$work/solver"; }
row "tables won from the deal (% of 65,535)" "$(solver solver_winnable_percent)" "-" "-" "-"
row "unwinnable / undecided ($(solver solver_budget_nodes) nodes)" "$(solver solver_unwinnable) / $(solver solver_out_of_budget)" "-" "-" "-"
row "solver per table, median / slowest (ms)" "$(solver solver_table_ms_median) / $(solver solver_table_ms_slowest)" "-" "-" "-"
row "hint, slowest of $(solver hint_tables) deals (ms)" "$(solver hint_ms_slowest)" "-" "-" "$(verdict "$(solver hint_ms_slowest)" 220 max) <=220"
