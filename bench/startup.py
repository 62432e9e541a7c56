#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
"""Start-up time and peak memory of two programs, run alternately.

Each run is timed from just before fork/exec to the child's exit (wall clock), and the child's
peak resident memory is read from wait4()'s rusage (ru_maxrss, KiB on Linux). The programs are
expected to end by themselves at their first paint.

usage: startup.py RUNS NAME=COMMAND... FLOOR=COMMAND
prints one line per program: name, median ms, min ms, median MiB, max MiB, and the ratios of its
medians to those of the floor (the program named second), then the ratios of the first program
to every other program.
"""
import os
import statistics
import subprocess
import sys
import time


def run_once(argv):
    start = time.perf_counter_ns()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter_ns() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{argv[0]} ended with {child.returncode}")
    return elapsed / 1e6, usage.ru_maxrss / 1024.0


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    runs = int(sys.argv[1])
    programs = [arg.split("=", 1) for arg in sys.argv[2:]]
    for _, command in programs:  # warm the file and font caches once
        run_once(command.split())
    times = {name: [] for name, _ in programs}
    memory = {name: [] for name, _ in programs}
    for i in range(runs):
        # Reverse the order every other round, so no program always runs right after another.
        order = programs if i % 2 == 0 else programs[::-1]
        for name, command in order:
            ms, mib = run_once(command.split())
            times[name].append(ms)
            memory[name].append(mib)
    ref = programs[1][0]
    ref_ms, ref_mib = statistics.median(times[ref]), statistics.median(memory[ref])
    print(f"{'program':<14} {'median ms':>10} {'min ms':>8} {'x time':>7} "
          f"{'median MiB':>11} {'max MiB':>8} {'x memory':>9}")
    for name, _ in programs:
        ms, mib = statistics.median(times[name]), statistics.median(memory[name])
        print(f"{name:<14} {ms:>10.1f} {min(times[name]):>8.1f} {ms / ref_ms:>7.2f} "
              f"{mib:>11.1f} {max(memory[name]):>8.1f} {mib / ref_mib:>9.2f}")
    first = programs[0][0]
    for name, _ in programs[1:]:
        t = statistics.median(times[first]) / statistics.median(times[name])
        m = statistics.median(memory[first]) / statistics.median(memory[name])
        print(f"ratio {first} / {name}: time {t:.2f}x, memory {m:.2f}x")

if __name__ == "__main__":
    main()
