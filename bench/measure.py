#!/usr/bin/env python3
"""Whole-process start-up figures under the X display in $DISPLAY, in interleaved rounds.

  measure.py run ROUNDS WATCHER OUT NAME=ARGS...
      A discarded warm-up round, then ROUNDS rounds; each round starts every program once, in
      a shuffled order, under the start-up watcher (bench_startup_watch), whose ARGS they are.
      ARGS of the form "WRAPPER... :: ARGS" run the watcher itself under WRAPPER, which so
      changes the program's surroundings without being timed. Writes every round's figures to
      OUT (JSON).
  measure.py circling ROUNDS SETTLE_MS SECONDS XSERVER_PID OUT NAME=ARGS...
      A discarded warm-up round, then ROUNDS rounds of circlings in a shuffled order: each
      program is started with SETTLE_MS SECONDS after its ARGS and marks its measuring window
      on its standard output ("start", then "stop FRAMES PIXELS"; bench/MeasuringWindow.h). Its
      processor time and the X server's over that window are read from /proc, all threads,
      in nanoseconds; it is then ended. Writes cpu_percent, xserver_percent, fps and repainted_px_per_frame
      per round.
  measure.py stat OUT NAME METRIC [DIGITS]
      Prints 'median min max' of the program's figure over the rounds, to DIGITS (1) places.
  measure.py diff OUT NAME BASE METRIC
      Prints 'median min max' of NAME - BASE taken round by round.
  measure.py ratio OUT NAME BASE METRIC LIMIT
      Prints 'median min max met rounds': the ratio NAME / BASE taken round by round (a pair
      that ran close in time), and in how many of the rounds it was at most LIMIT.
"""
import json
import os
import random
import shlex
import statistics
import subprocess
import sys
import time


def watch(watcher, args):
    wrapper = []
    if "::" in args:
        wrapper, args = args[:args.index("::")], args[args.index("::") + 1:]
    out = subprocess.run(wrapper + [watcher] + args, capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise SystemExit(f"{' '.join(args)}: {out.stderr.strip()}")
    figures = {}
    for line in out.stdout.splitlines():
        name, value = line.split()
        figures[name] = None if value == "-" else float(value)
    return figures


def interleaved(rounds, specs, out, measure, what):
    """A discarded warm-up round, then ROUNDS rounds of every program once in a shuffled order;
    measure(args) gives one run's figures. Writes them all to OUT."""
    programs = dict(spec.split("=", 1) for spec in specs)
    results = {name: [] for name in programs}
    for round_ in range(rounds + 1):
        order = list(programs)
        random.shuffle(order)
        for name in order:
            figures = measure(shlex.split(programs[name]))
            if round_ > 0:  # the first round warms the caches and is not counted
                results[name].append(figures)
        print(f"{what} round {round_}/{rounds} done", file=sys.stderr)
    with open(out, "w") as f:
        json.dump(results, f)


def cpu_ns(pid):
    """Processor time of every thread of the process, in nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total


def circle(args, settle_ms, seconds, server):
    program = subprocess.Popen(args + [str(settle_ms), str(seconds)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    try:
        marks = {}
        for line in program.stdout:
            word, *rest = line.split()
            marks[word] = (time.monotonic(), cpu_ns(program.pid), cpu_ns(server), rest)
            if word == "stop":
                break
        if "start" not in marks or "stop" not in marks:
            raise SystemExit(f"{' '.join(args)}: ended before its measuring window did")
        (t0, p0, x0, _), (t1, p1, x1, rest) = marks["start"], marks["stop"]
        wall_ns = (t1 - t0) * 1e9
        return {"cpu_percent": 100 * (p1 - p0) / wall_ns,
                "xserver_percent": 100 * (x1 - x0) / wall_ns,
                "fps": int(rest[0]) / (t1 - t0),
                "repainted_px_per_frame": int(rest[1]) / max(1, int(rest[0]))}
    finally:
        program.kill()
        program.wait()


def values(results, name, metric):
    return [r[metric] for r in results.get(name, []) if r.get(metric) is not None]


def fmt(xs, digits):
    if not xs:
        return "- - -"
    return " ".join(f"{x:.{digits}f}" for x in (statistics.median(xs), min(xs), max(xs)))


def main():
    mode = sys.argv[1]
    if mode == "run":
        watcher = sys.argv[3]
        interleaved(int(sys.argv[2]), sys.argv[5:], sys.argv[4],
                    lambda args: watch(watcher, args), "start-up")
        return
    if mode == "circling":
        settle_ms, seconds, server = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
        interleaved(int(sys.argv[2]), sys.argv[7:], sys.argv[6],
                    lambda args: circle(args, settle_ms, seconds, server), "circling")
        return
    with open(sys.argv[2]) as f:
        results = json.load(f)
    if mode == "stat":
        digits = int(sys.argv[5]) if len(sys.argv) > 5 else 1
        print(fmt(values(results, sys.argv[3], sys.argv[4]), digits))
    elif mode == "diff":
        name, base, metric = sys.argv[3], sys.argv[4], sys.argv[5]
        pairs = zip(results.get(name, []), results.get(base, []))
        print(fmt([a[metric] - b[metric] for a, b in pairs
                   if a.get(metric) is not None and b.get(metric) is not None], 1))
    elif mode == "ratio":
        name, base, metric, limit = sys.argv[3], sys.argv[4], sys.argv[5], float(sys.argv[6])
        pairs = zip(results.get(name, []), results.get(base, []))
        ratios = [a[metric] / b[metric] for a, b in pairs
                  if a.get(metric) is not None and b.get(metric)]
        met = sum(r <= limit for r in ratios)
        print(f"{fmt(ratios, 2)} {met} {len(ratios)}")


main()
