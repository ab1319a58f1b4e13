#!/usr/bin/env bash
# The processor time a peer patience game spends on one new deal: starts it on $DISPLAY, lets
# it settle, gives its window the focus, presses Ctrl+N (every peer's "new game") and adds up
# the processor time until it has been still for a second, less what it spends idle.
# Usage: peer_deal.sh PROGRAM [ARGS...]; prints "deal_cpu_seconds VALUE".
set -euo pipefail
"$@" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# Nanoseconds on a processor, all threads: finer than the clock ticks of /proc/PID/stat.
cpu() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
now() { date +%s.%N; }
window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "$1: no window" >&2; exit 1; }
sleep 3
idle0=$(cpu); t0=$(now); sleep 2; idle1=$(cpu); t1=$(now)
xdotool windowfocus "$window"
sleep 0.3
before=$(cpu); start=$(now)
xdotool key ctrl+n
last=$before; quiet=0
for _ in $(seq 80); do
    sleep 0.25
    c=$(cpu)
    if [ $((c - last)) -lt 2000000 ]; then quiet=$((quiet + 1)); else quiet=0; fi
    last=$c
    [ "$quiet" -ge 4 ] && break
done
end=$(now)
awk -v b="$before" -v a="$last" -v i0="$idle0" -v i1="$idle1" -v t0="$t0" -v t1="$t1" \
    -v s="$start" -v e="$end" 'BEGIN {
        idle = (i1 - i0) / (t1 - t0)
        printf "deal_cpu_seconds %.4f\n", ((a - b) - idle * (e - s)) / 1e9 }'
