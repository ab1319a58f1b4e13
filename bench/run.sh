#!/usr/bin/env bash
# `make bench`: measures Quindro against its floors (a bare Qt window; a bare window painting 32
# card pictures; 32 distinct card pictures travelling the game's loops on a view like the
# game's, and the first floor of one picture shown 32 times) and against the peer patience games
# when they are installed (`scripts/install-deps bench`), under a private Xvfb, and prints one
# table. Start-up figures and the circling come from ROUNDS interleaved rounds (each program once
# per round, in a shuffled order, after a discarded warm-up): medians, with the least and the
# most; ratios round by round.
set -euo pipefail
build="${1:-build-release}"
rounds="${ROUNDS:-9}"
here="$(dirname "$0")"
work=$(mktemp -d)
cleanup() {
    for pid in "${a11y_pid:-}" "${bare_bus_pid:-}" "${bus_pid:-}" "${xvfb_pid:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A black root: the start-up watcher takes a window for painted once it is no longer black. No
# pointer: Xvfb draws it in software and redraws it whenever a window repaints under it, which
# costs the server more for a window that opens under the pointer (the game's, centred) than for
# one that does not; a desktop's pointer costs a repaint nothing.
. "$here/../tests/xvfb_display.sh"
start_xvfb 1280x1024 -br -nocursor
unset QT_QPA_PLATFORM
# A desktop's session, private to this run: a session bus (kpat will not start without one) and
# on it the accessibility bus, which a desktop starts at log-in and every Qt program then joins.
# Beside it a second session bus, with no services at all: a machine without at-spi2-core.
if command -v dbus-daemon >/dev/null; then
    { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS
    cat >"$work/bare-bus.conf" <<'CONF'
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    { read -r BUS_WITHOUT_ACCESSIBILITY; read -r bare_bus_pid; } < <(dbus-daemon --config-file="$work/bare-bus.conf" --fork --print-address=1 --print-pid=1)
    export BUS_WITHOUT_ACCESSIBILITY
    if [ -x /usr/libexec/at-spi-bus-launcher ]; then
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        a11y_pid=$!
        for _ in $(seq 50); do
            dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
            sleep 0.1
        done
    fi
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
# What each of the desktop's packages costs at start-up: the game and the bare window again, in
# the same rounds, each as on this machine without one of them.
desktop_packages=(adwaita-qt6 at-spi2-core qt6-wayland)
without=()
for package in "${desktop_packages[@]}"; do
    if "$here/without_package.sh" --check "$package" 2>/dev/null; then
        without+=("$package")
        programs+=("quindro-$package=$here/without_package.sh $package :: --no-memory $build/bin/quindro"
            "bare-$package=$here/without_package.sh $package :: --no-memory --no-cards $build/bench/bench_bare_window")
    fi
done
echo "Start-up and memory: $rounds rounds of ${#programs[@]} programs..." >&2
python3 "$here/measure.py" run "$rounds" "$watcher" "$work/startup.json" "${programs[@]}"

echo "The faces, cold..." >&2
for _ in $(seq "$rounds"); do
    "$build/bench/bench_inprocess" facesCold 2>/dev/null | awk '$1 ~ /_cold_ms$/'
done >"$work/cold"

circling_seconds="${CIRCLING_SECONDS:-5}"
echo "The circling: $rounds rounds of 3 programs, $circling_seconds s each..." >&2
python3 "$here/measure.py" circling "$rounds" 1000 "$circling_seconds" "$xvfb_pid" \
    "$work/circling.json" quindro="$build/bench/bench_circling --idle" \
    fair="$build/bench/bench_bare_circling" one="$build/bench/bench_bare_circling_one_picture"
echo "The game in its window: minimised, covered, a new deal (about 30 s)..." >&2
"$build/bench/bench_circling" 10 "$xvfb_pid" >"$work/circling" 2>/dev/null
echo "The circling on Wayland, under weston (about 30 s)..." >&2
"$here/../tests/with_weston.sh" "$build/bench/bench_wayland" 5 >"$work/wayland" 2>/dev/null || true
WESTON_IDLE_TIME=2 "$here/../tests/with_weston.sh" "$build/bench/bench_wayland" 5 locked \
    >>"$work/wayland" 2>/dev/null || true

for peer in "${peers[@]}"; do
    echo "A new deal in $peer..." >&2
    # shellcheck disable=SC2086
    "$here/peer_deal.sh" ${peer_command[$peer]} >"$work/deal-$peer" 2>/dev/null || rm -f "$work/deal-$peer"
done

echo "Verbaris's memory..." >&2
"$build/bench/bench_verbaris_load_memory" >"$work/verbaris_memory"
echo "Verbaris's Save against its floor..." >&2
"$build/bench/bench_verbaris_save" "${SAVE_ROUNDS:-15}" >"$work/verbaris_save"
echo "Verbaris's Load against a QTranslator, 10,000 labels: 5 rounds, and 5 fresh processes each for memory..." >&2
"$build/bench/bench_verbaris_vs_qtranslator" 5 >"$work/vs_qt" 2>/dev/null
for round in 1 2 3 4 5; do
    for side in verbaris qtranslator; do
        "$build/bench/bench_verbaris_vs_qtranslator" --memory "$side" >>"$work/vs_qt" 2>/dev/null
    done
done
echo "In-process benchmarks..." >&2
"$build/bench/bench_inprocess" -o "$work/inproc.txt,txt" >"$work/inproc.out" 2>&1 || { cat "$work/inproc.out"; exit 1; }
echo "Solving every table on every core (some minutes)..." >&2
"$build/bench/bench_solver" >"$work/solver"
# QtTest writes thousands with a comma: "1,086 msecs".
bench_ms() { grep -F -A1 "RESULT : Bench::$1" "$work/inproc.txt" | grep -o '[0-9.,]* msecs per iteration' | head -n 1 | awk '{ gsub(",", "", $1); print $1 }'; }

value() { awk -v k="$1" '$1 == k { v = $2 } END { print v }' "$2"; }
median() { awk -v k="$1" '$1 == k { print $2 }' "$2" | sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f [%.1f-%.1f]", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR]; else print "-" }'; }
# Of the start-up rounds, or of the rounds in CIRCLING_JSON when it is set.
figures() { echo "${CIRCLING_JSON:-$work/startup.json}"; }
stat() { python3 "$here/measure.py" stat "$(figures)" "$1" "$2" "${3:-1}" | awk '$1 == "-" { print "-"; next } { printf "%s [%s-%s]", $1, $2, $3 }'; }
# A ratio taken round by round: its median and range, the verdict on the median, and in how
# many rounds it held.
ratio_cells() {
    python3 "$here/measure.py" ratio "$(figures)" "$1" "$2" "$3" "$4" | awk -v lim="$4" '
        $1 == "-" { print "-\t-"; next }
        { printf "%s [%s-%s]\t%s <=%s (%d/%d)", $1, $2, $3, ($1 <= lim ? "ok" : "MISSED"), lim, $4, $5 }'
}
row() { printf '| %-42s | %20s | %-26s | %-18s | %-16s |\n' "$@"; }
startup_row() { # label metric program base base-label limit [digits]
    IFS=$'\t' read -r r v <<<"$(ratio_cells "$3" "$4" "$2" "$6")"
    row "$1" "$(stat "$3" "$2" "${7:-1}")" "$(stat "$4" "$2" "${7:-1}") $5" "$r" "$v"
}
compare_row() { # label metric program base base-label [digits]: a ratio without a target
    IFS=$'\t' read -r r _ <<<"$(ratio_cells "$3" "$4" "$2" 1)"
    row "$1" "$(stat "$3" "$2" "${6:-1}")" "$(stat "$4" "$2" "${6:-1}") $5" "$r" "-"
}
verdict() { awk -v v="$1" -v lim="$2" -v dir="$3" 'BEGIN { if (v == "") { print "-"; exit } ok = (dir == "max") ? v <= lim : v >= lim; print ok ? "ok" : "MISSED" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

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
for package in "${desktop_packages[@]}"; do
    if [[ " ${without[*]} " == *" $package "* ]]; then
        cost() { python3 "$here/measure.py" diff "$work/startup.json" "$1" "$2-$package" first_paint_ms | awk '$1 == "-" { print "-"; next } { printf "%+.1f [%+.1f..%+.1f]", $1, $2, $3 }'; }
        row "  $package's cost to first paint (ms)" "$(cost quindro quindro)" "$(cost bare bare) bare Qt" "-" "-"
    else
        row "  $package's cost to first paint" "-" "not installed" "-" "-"
    fi
done
startup_row "resident memory 3 s after mapping (MB)" rss_mb quindro bare "bare Qt" 1.15 2
startup_row "anonymous memory 3 s after mapping (MB)" anon_mb quindro bare "bare Qt" 1.5 2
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
export CIRCLING_JSON="$work/circling.json"
startup_row "idle circling, processor (% of a core)" cpu_percent quindro fair "bare 32 distinct" 1.05 2
compare_row "  against the first floor, one picture" cpu_percent quindro one "bare one picture" 2
startup_row "idle circling, X server (% of a core)" xserver_percent quindro fair "bare 32 distinct" 1.1 2
compare_row "  against the first floor, one picture" xserver_percent quindro one "bare one picture" 2
c_cpu=$(python3 "$here/measure.py" stat "$CIRCLING_JSON" quindro cpu_percent 2 | awk '{ print $1 }')
row "idle circling, processor, on its own" "$c_cpu" "-" "-" "$(verdict "$c_cpu" 5 max) <=5%"
compare_row "idle circling, pixels repainted a frame" repainted_px_per_frame quindro fair "bare 32 distinct" 0
c_fps=$(python3 "$here/measure.py" stat "$CIRCLING_JSON" quindro fps 2 | awk '{ print $1 }')
row "idle circling, frames shown per second" "$(stat quindro fps 2)" "$(stat fair fps 2) bare 32 distinct" "-" "$(verdict "$c_fps" 55 min) >=55"
unset CIRCLING_JSON
row "circling while minimised (% of a core)" "$(value hidden_cpu_percent "$work/circling")" "-" "-" "$(verdict "$(value hidden_cpu_percent "$work/circling")" 0.5 max) <0.5%"
row "frames painted while minimised" "$(value hidden_paints "$work/circling")" "-" "-" "$(verdict "$(value hidden_paints "$work/circling")" 0 max) 0"
row "circling while covered whole (% of a core)" "$(value covered_cpu_percent "$work/circling")" "-" "-" "$(verdict "$(value covered_cpu_percent "$work/circling")" 0.5 max) <0.5%"
row "  the X server meanwhile (% of a core)" "$(value covered_xserver_percent "$work/circling")" "-" "-" "-"
row "  the game knew it covered when measuring" "$(value covered_known "$work/circling")" "-" "-" "$(verdict "$(value covered_known "$work/circling")" 1 min) 1"
row "frames painted while covered whole" "$(value covered_paints "$work/circling")" "-" "-" "$(verdict "$(value covered_paints "$work/circling")" 0 max) 0"
row "nothing happening (% of a core)" "$(value idle_cpu_percent "$work/circling")" "-" "-" "$(verdict "$(value idle_cpu_percent "$work/circling")" 0.5 max) <0.5%"
wl() { value "$1" "$work/wayland"; }
row "circling on weston, processor (% of a core)" "$(wl shown_cpu_percent)" "-" "-" "$(verdict "$(wl shown_cpu_percent)" 5 max) <=5%"
row "  frames drawn per second" "$(wl shown_fps)" "-" "-" "-"
row "  minimised (% of a core)" "$(wl minimised_cpu_percent)" "-" "-" "$(verdict "$(wl minimised_cpu_percent)" 0.5 max) <0.5%"
row "  frames drawn per second, minimised" "$(wl minimised_fps)" "-" "-" "$(verdict "$(wl minimised_fps)" 0 max) 0"
row "  behind the lock screen (% of a core)" "$(wl locked_cpu_percent)" "-" "-" "$(verdict "$(wl locked_cpu_percent)" 0.5 max) <0.5%"
row "  frames drawn per second, locked" "$(wl locked_fps)" "-" "-" "$(verdict "$(wl locked_fps)" 0 max) 0"
row "  covered whole: weston asks on (% of a core)" "$(wl covered_cpu_percent)" "-" "-" "-"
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
# Verbaris's Load and a QTranslator's on the same 10,000 labels and texts: the best of 5 rounds,
# and the median of 5 fresh processes' peak resident memory over one switch.
best() { awk -v k="$1" '$1 == k { if (v == "" || $2 < v) v = $2 } END { print v }' "$work/vs_qt"; }
mid() { awk -v k="$1" '$1 == k { print $2 }' "$work/vs_qt" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
v_ms=$(best verbaris_ms); q_ms=$(best qtranslator_ms)
row "Verbaris Load, 10,000 labels (ms)" "$v_ms" "$q_ms QTranslator" "$(ratio "$v_ms" "$q_ms")" "$(verdict "$(ratio "$v_ms" "$q_ms")" 1 max) <=1"
# The same with the language change installing a translator sends every widget, round by round.
q_lc=$(awk '$1 == "qtranslator_ms" { q = $2 } $1 == "qtranslator_language_change_ms" { t = q + $2; if (b == "" || t < b) b = t } END { print b }' "$work/vs_qt")
row "  against QTranslator and its language change" "$v_ms" "$q_lc QTranslator" "$(ratio "$v_ms" "$q_lc")" "-"
v_kb=$(mid verbaris_peak_kb); q_kb=$(mid qtranslator_peak_kb)
row "Verbaris Load, 10,000 labels, peak (kB)" "$v_kb" "$q_kb QTranslator" "$(ratio "$v_kb" "$q_kb")" "$(verdict "$(ratio "$v_kb" "$q_kb")" 1 max) <=1"
# Peak heap of a Load (the file read and applied) per byte of file, for 1,000, 10,000 and 100,000
# distinct controls, counted allocation by allocation; the growth is that of the peak, tenfold
# file against tenfold file.
vm() { value "verbaris_load_$1" "$work/verbaris_memory"; }
comma() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }
# Save: median over the rounds, [least-most]; the ratio taken round by round.
for n in 1000 10000 100000; do
    sv() { awk -v k="save_${n}_$1" '$1 == k { printf "%s [%s-%s]", $2, $3, $4 }' "$work/verbaris_save"; }
    fl=$(awk -v k="floor_${n}_ms" '$1 == k { printf "%s [%s-%s]", $2, $3, $4 }' "$work/verbaris_save")
    r=$(awk -v k="save_${n}_ratio" '$1 == k { print $2 }' "$work/verbaris_save")
    held=$(awk -v k="save_${n}_rounds" '$1 == k { printf "%s/%s", $3, $2 }' "$work/verbaris_save")
    row "Verbaris Save, $(comma "$n") controls (ms)" "$(sv ms)" "$fl floor" "$(sv ratio)" "$(verdict "$r" 1.3 max) <=1.3 ($held)"
    row "  reading the window and making the text" "$(sv text_ms)" "-" "-" "-"
    row "  against the floor with the folder synced" "-" "-" "$(sv ratio_to_synced_floor)" "-"
done
for shape in arrays plain; do
    label=$([ "$shape" = arrays ] && echo "in arrays of 10" || echo "outside arrays")
    row "Verbaris Load memory/byte, 1,000 $label" "$(vm "${shape}_1000_per_byte")" "$(vm "${shape}_1000_file_kb") kB file" "-" "$(verdict "$(vm "${shape}_1000_per_byte")" 4 max) <=4"
    for n in 10000 100000; do
        prev=$((n / 10))
        growth=$(ratio "$(vm "${shape}_${n}_peak_kb")" "$(vm "${shape}_${prev}_peak_kb")")
        row "Verbaris Load memory/byte, $(comma "$n") $label" "$(vm "${shape}_${n}_per_byte")" "$(vm "${shape}_${n}_file_kb") kB file" "$growth x the $(comma "$prev")" "$(verdict "$(vm "${shape}_${n}_per_byte")" 4 max) <=4, $(verdict "$growth" 10.5 max) <=10.5x"
    done
    row "  resident high-water mark/byte, 100,000" "$(vm "${shape}_100000_resident_per_byte")" "-" "-" "-"
done
solver() { value "$1" "$work/solver"; }
row "tables won from the deal (% of 65,535)" "$(solver solver_winnable_percent)" "-" "-" "-"
row "unwinnable / undecided ($(solver solver_budget_nodes) nodes)" "$(solver solver_unwinnable) / $(solver solver_out_of_budget)" "-" "-" "-"
row "solver per table, median / slowest (ms)" "$(solver solver_table_ms_median) / $(solver solver_table_ms_slowest)" "-" "-" "-"
row "hint, slowest of $(solver hint_tables) deals (ms)" "$(solver hint_ms_slowest)" "-" "-" "$(verdict "$(solver hint_ms_slowest)" 220 max) <=220"
row "hint, peak heap of one hint (MB)" "$(solver hint_peak_mb)" "-" "-" "$(verdict "$(solver hint_peak_mb)" 8 max) <=8"
# 996 of the first 1,000 with the hint of 1,000,000 positions (86 MB) the game had before.
row "deals won by the hint alone (of $(solver hint_follow_tables))" "$(solver hint_follow_won)" "996 (86 MB hint)" "-" "$(verdict "$(solver hint_follow_won)" 996 min) >=996"
