#!/usr/bin/env bash
# `make bench`: measures Quindro against its floors (a bare Qt window; a bare window painting 32
# card pictures; 32 pictures circling on a bare graphics view) and against the peer patience
# games when they are installed (`scripts/install-deps bench`), under a private Xvfb, and prints
# one table. Start-up figures come from ROUNDS interleaved rounds (each program once per round,
# in a shuffled order, after a discarded warm-up): medians, with the least and the most.
set -euo pipefail
build="${1:-build-release}"
rounds="${ROUNDS:-9}"
here="$(dirname "$0")"
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A black root: the start-up watcher takes a window for painted once it is no longer black.
. "$here/../tests/xvfb_display.sh"
start_xvfb 1280x1024 -br
unset QT_QPA_PLATFORM
# kpat will not start without a session bus; a private one for this run.
if command -v dbus-daemon >/dev/null; then
    { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS
fi

# The peers a player would pick instead, each at the game nearest to Quindro's.
declare -A peer_command=([kpat]="/usr/games/kpat --gametype mod3" [sol]="/usr/games/sol --variation gaps")
peers=()
for peer in kpat sol; do
    [ -x "${peer_command[$peer]%% *}" ] && peers+=("$peer")
done

watcher="$build/bench/bench_startup_watch"
[ -x "$watcher" ] || { echo "no start-up watcher: run scripts/install-deps bench"; exit 1; }
programs=(quindro="$build/bin/quindro" bare="$build/bench/bench_bare_window"
    bare32="$build/bench/bench_bare_cards")
for peer in "${peers[@]}"; do programs+=("$peer=--no-cards ${peer_command[$peer]}"); done
echo "Start-up and memory: $rounds rounds of ${#programs[@]} programs..." >&2
python3 "$here/measure.py" run "$rounds" "$watcher" "$work/startup.json" "${programs[@]}"

echo "The faces, cold..." >&2
for _ in $(seq "$rounds"); do
    "$build/bench/bench_inprocess" facesCold 2>/dev/null | awk '$1 ~ /_cold_ms$/'
done >"$work/cold"

echo "The circling (about 40 s)..." >&2
"$build/bench/bench_circling" 10 "$xvfb_pid" >"$work/circling" 2>/dev/null
# The floor of the circling: its processor time and the X server's over 10 s, after a second.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
"$build/bench/bench_bare_circling" >/dev/null 2>&1 &
bare_pid=$!
sleep 1
t0=$(cpu_ticks "$bare_pid"); x0=$(cpu_ticks "$xvfb_pid")
sleep 10
t1=$(cpu_ticks "$bare_pid"); x1=$(cpu_ticks "$xvfb_pid")
kill "$bare_pid"
wait "$bare_pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
percent() { awk -v a="$1" -v b="$2" -v hz="$hz" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / 10 }'; }
bare_circling=$(percent "$t0" "$t1"); bare_server=$(percent "$x0" "$x1")

for peer in "${peers[@]}"; do
    echo "A new deal in $peer..." >&2
    # shellcheck disable=SC2086
    "$here/peer_deal.sh" ${peer_command[$peer]} >"$work/deal-$peer" 2>/dev/null || rm -f "$work/deal-$peer"
done

echo "In-process benchmarks..." >&2
"$build/bench/bench_inprocess" -o "$work/inproc.txt,txt" >"$work/inproc.out" 2>&1 || { cat "$work/inproc.out"; exit 1; }
echo "Solving every table on every core (some minutes)..." >&2
"$build/bench/bench_solver" >"$work/solver"
# QtTest writes thousands with a comma: "1,086 msecs".
bench_ms() { grep -F -A1 "RESULT : Bench::$1" "$work/inproc.txt" | grep -o '[0-9.,]* msecs per iteration' | head -n 1 | awk '{ gsub(",", "", $1); print $1 }'; }

value() { awk -v k="$1" '$1 == k { v = $2 } END { print v }' "$2"; }
median() { awk -v k="$1" '$1 == k { print $2 }' "$2" | sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f [%.1f-%.1f]", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR]; else print "-" }'; }
stat() { python3 "$here/measure.py" stat "$work/startup.json" "$1" "$2" | awk '$1 == "-" { print "-"; next } { printf "%s [%s-%s]", $1, $2, $3 }'; }
# A ratio taken round by round: its median and range, the verdict on the median, and in how
# many rounds it held.
ratio_cells() {
    python3 "$here/measure.py" ratio "$work/startup.json" "$1" "$2" "$3" "$4" | awk -v lim="$4" '
        $1 == "-" { print "-\t-"; next }
        { printf "%s [%s-%s]\t%s <=%s (%d/%d)", $1, $2, $3, ($1 <= lim ? "ok" : "MISSED"), lim, $4, $5 }'
}
row() { printf '| %-42s | %20s | %-26s | %-18s | %-16s |\n' "$@"; }
startup_row() { # label metric program base base-label limit
    IFS=$'\t' read -r r v <<<"$(ratio_cells "$3" "$4" "$2" "$6")"
    row "$1" "$(stat "$3" "$2")" "$(stat "$4" "$2") $5" "$r" "$v"
}
verdict() { awk -v v="$1" -v lim="$2" -v dir="$3" 'BEGIN { if (v == "") { print "-"; exit } ok = (dir == "max") ? v <= lim : v >= lim; print ok ? "ok" : "MISSED" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

c_cpu=$(value circling_cpu_percent "$work/circling")
c_server=$(value circling_xserver_percent "$work/circling")
faces=$(bench_ms 'facesAndGrid():')
frame=$(value circling_frame_us "$work/inproc.out")
load1k=$(bench_ms 'verbarisLoad():"1000":')
load10k=$(bench_ms 'verbarisLoad():"10000":')
load100k=$(bench_ms 'verbarisLoad():"100000":')
q_deal=$(value new_game_cpu_seconds "$work/circling")

echo "Start-up: $rounds interleaved rounds; ratios taken round by round, [least-most]; (rounds in which the target held)."
row "figure" "Quindro" "baseline" "ratio" "target"
row "------------------------------------------" "--------------------" "--------------------------" "------------------" "----------------"
startup_row "window mapped (ms from exec)" mapped_ms quindro bare "bare Qt" 1.1
startup_row "first paint (ms from exec)" first_paint_ms quindro bare "bare Qt" 1.15
startup_row "cards visible (ms from exec)" cards_visible_ms quindro bare32 "bare 32 cards" 1.1
startup_row "resident memory 3 s after mapping (MB)" rss_mb quindro bare "bare Qt" 1.2
IFS=$'\t' read -r r _ <<<"$(ratio_cells quindro bare anon_mb 1000)"
row "anonymous memory 3 s after mapping (MB)" "$(stat quindro anon_mb)" "$(stat bare anon_mb) bare Qt" "$r" "-"
for peer in kpat sol; do
    if [[ " ${peers[*]} " == *" $peer "* ]]; then
        startup_row "window mapped against $peer (ms)" mapped_ms quindro "$peer" "$peer" 0.5
        startup_row "anonymous memory against $peer (MB)" anon_mb quindro "$peer" "$peer" 0.5
    else
        row "against $peer" "-" "not installed" "-" "-"
    fi
done
row "faces and grid, cold as at start-up (ms)" "$(median faces_cold_ms "$work/cold")" "warm: $faces" "-" "-"
row "grid and top face, cold: before 1st frame" "$(median first_frame_faces_cold_ms "$work/cold")" "-" "-" "-"
row "idle circling, processor (% of a core)" "$c_cpu" "$bare_circling bare 32" "$(ratio "$c_cpu" "$bare_circling")" "$(verdict "$c_cpu" 5 max) <=5%"
row "idle circling, X server (% of a core)" "$c_server" "$bare_server bare 32" "$(ratio "$c_server" "$bare_server")" "-"
row "idle circling, frames shown per second" "$(value circling_fps "$work/circling")" "-" "-" "$(verdict "$(value circling_fps "$work/circling")" 55 min) >=55"
row "circling while minimised (% of a core)" "$(value hidden_cpu_percent "$work/circling")" "-" "-" "$(verdict "$(value hidden_cpu_percent "$work/circling")" 0.5 max) <0.5%"
row "frames painted while minimised" "$(value hidden_paints "$work/circling")" "-" "-" "$(verdict "$(value hidden_paints "$work/circling")" 0 max) 0"
row "circling while covered whole (% of a core)" "$(value covered_cpu_percent "$work/circling")" "-" "-" "$(verdict "$(value covered_cpu_percent "$work/circling")" 0.5 max) <0.5%"
row "  the X server meanwhile (% of a core)" "$(value covered_xserver_percent "$work/circling")" "-" "-" "-"
row "  the game knew it covered when measuring" "$(value covered_known "$work/circling")" "-" "-" "$(verdict "$(value covered_known "$work/circling")" 1 min) 1"
row "frames painted while covered whole" "$(value covered_paints "$work/circling")" "-" "-" "$(verdict "$(value covered_paints "$work/circling")" 0 max) 0"
row "nothing happening (% of a core)" "$(value idle_cpu_percent "$work/circling")" "-" "-" "$(verdict "$(value idle_cpu_percent "$work/circling")" 0.5 max) <0.5%"
row "one circling frame, in process (us)" "$frame" "-" "-" "$(verdict "$frame" 2000 max) <2000"
row "new game, command to last landing (s)" "$(value new_game_seconds "$work/circling")" "-" "-" "2..8"
for peer in kpat sol; do
    if [ -f "$work/deal-$peer" ]; then
        p_deal=$(value deal_cpu_seconds "$work/deal-$peer")
        row "new game against $peer's (processor-s)" "$q_deal" "$p_deal $peer" "$(ratio "$q_deal" "$p_deal")" "-"
    fi
done
row "new game, X server meanwhile (processor-s)" "$(value new_game_xserver_cpu_seconds "$work/circling")" "-" "-" "-"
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
