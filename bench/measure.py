#!/usr/bin/env python3
"""Whole-process start-up figures under the X display in $DISPLAY, in interleaved rounds.

  measure.py run ROUNDS WATCHER OUT NAME=ARGS...
      A discarded warm-up round, then ROUNDS rounds; each round starts every program once, in
      a shuffled order, under the start-up watcher (bench_startup_watch), whose ARGS they are.
      Writes every round's figures to OUT (JSON).
  measure.py stat OUT NAME METRIC
      Prints 'median min max' of the program's figure over the rounds.
  measure.py ratio OUT NAME BASE METRIC LIMIT
      Prints 'median min max met rounds': the ratio NAME / BASE taken round by round (a pair
      that ran close in time), and in how many of the rounds it was at most LIMIT.
"""
import json
import random
import shlex
import statistics
import subprocess
import sys


def watch(watcher, args):
    out = subprocess.run([watcher] + args, capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise SystemExit(f"{' '.join(args)}: {out.stderr.strip()}")
    figures = {}
    for line in out.stdout.splitlines():
        name, value = line.split()
        figures[name] = None if value == "-" else float(value)
    return figures


def run(rounds, watcher, out, specs):
    programs = dict(spec.split("=", 1) for spec in specs)
    results = {name: [] for name in programs}
    for round_ in range(rounds + 1):
        order = list(programs)
        random.shuffle(order)
        for name in order:
            figures = watch(watcher, shlex.split(programs[name]))
            if round_ > 0:  # the first round warms the caches and is not counted
                results[name].append(figures)
        print(f"round {round_}/{rounds} done", file=sys.stderr)
    with open(out, "w") as f:
        json.dump(results, f)


def values(results, name, metric):
    return [r[metric] for r in results.get(name, []) if r.get(metric) is not None]


def fmt(xs, digits):
    if not xs:
        return "- - -"
    return " ".join(f"{x:.{digits}f}" for x in (statistics.median(xs), min(xs), max(xs)))


def main():
    mode = sys.argv[1]
    if mode == "run":
        run(int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5:])
        return
    with open(sys.argv[2]) as f:
        results = json.load(f)
    if mode == "stat":
        print(fmt(values(results, sys.argv[3], sys.argv[4]), 1))
    elif mode == "ratio":
        name, base, metric, limit = sys.argv[3], sys.argv[4], sys.argv[5], float(sys.argv[6])
        pairs = zip(results.get(name, []), results.get(base, []))
        ratios = [a[metric] / b[metric] for a, b in pairs
                  if a.get(metric) is not None and b.get(metric)]
        met = sum(r <= limit for r in ratios)
        print(f"{fmt(ratios, 2)} {met} {len(ratios)}")


main()
