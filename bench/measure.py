#!/usr/bin/env python3
"""Whole-process figures under the X display in $DISPLAY: time from exec to the first window
mapped, and memory 3 s later. Usage: measure.py RUNS PROGRAM [ARGS...]; prints
'startup_ms <median>', 'rss_mb <median>' and 'anon_mb <median>'."""
import ctypes
import os
import statistics
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XPending.argtypes = [ctypes.c_void_p]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]


def memory_mb(pid):
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":"):
                fields[parts[0][:-1]] = int(parts[1])
    return fields.get("Rss", 0) / 1024, fields.get("Anonymous", 0) / 1024


def one_run(command):
    display = xlib.XOpenDisplay(None)
    root = xlib.XDefaultRootWindow(display)
    xlib.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XFlush(display)
    event = ctypes.create_string_buffer(192)
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    while mapped is None and time.monotonic() - start < 20:
        while xlib.XPending(display):
            xlib.XNextEvent(display, event)
            if ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0] == MAP_NOTIFY:
                mapped = time.monotonic()
                break
        if mapped is None:
            time.sleep(0.0005)
    time.sleep(3)
    rss, anon = memory_mb(process.pid)
    process.kill()
    process.wait()
    if mapped is None:
        raise SystemExit(f"{command[0]}: no window was mapped")
    return (mapped - start) * 1000, rss, anon


def main():
    runs = int(sys.argv[1])
    results = [one_run(sys.argv[2:]) for _ in range(runs)]
    print(f"startup_ms {statistics.median(r[0] for r in results):.1f}")
    print(f"rss_mb {statistics.median(r[1] for r in results):.1f}")
    print(f"anon_mb {statistics.median(r[2] for r in results):.1f}")


main()
