#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
"""Start-up time and peak memory of two programs, run alternately.

Each run is timed from just before fork/exec to the end of the child's first paint, which the
child prints as "first-paint NANOSECONDS" on the monotonic clock (DUNEX_PRINT_FIRST_PAINT=1; the
same clock as time.perf_counter_ns here), and to its exit. The child's peak resident memory is
read from wait4()'s rusage (ru_maxrss, KiB on Linux). The programs are expected to end by
themselves at their first paint.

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
    child = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    ended = time.perf_counter_ns()
    child.stdout.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{argv[0]} ended with {child.returncode}")
    stamps = [line.split()[1] for line in output.decode().splitlines()
              if line.startswith("first-paint ")]
    if not stamps:
        sys.exit(f"{argv[0]} printed no first-paint time")
    return (int(stamps[0]) - start) / 1e6, (ended - start) / 1e6, usage.ru_maxrss / 1024.0


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    runs = int(sys.argv[1])
    programs = [arg.split("=", 1) for arg in sys.argv[2:]]
    for _, command in programs:  # warm the file and font caches once
        run_once(command.split())
    times = {name: [] for name, _ in programs}
    exits = {name: [] for name, _ in programs}
    memory = {name: [] for name, _ in programs}
    for i in range(runs):
        # Reverse the order every other round, so no program always runs right after another.
        order = programs if i % 2 == 0 else programs[::-1]
        for name, command in order:
            ms, exit_ms, mib = run_once(command.split())
            times[name].append(ms)
            exits[name].append(exit_ms)
            memory[name].append(mib)
    ref = programs[1][0]
    ref_ms, ref_mib = statistics.median(times[ref]), statistics.median(memory[ref])
    print(f"{'program':<14} {'median ms':>10} {'min ms':>8} {'x time':>7} {'exit ms':>8} "
          f"{'median MiB':>11} {'max MiB':>8} {'x memory':>9}")
    for name, _ in programs:
        ms, mib = statistics.median(times[name]), statistics.median(memory[name])
        print(f"{name:<14} {ms:>10.1f} {min(times[name]):>8.1f} {ms / ref_ms:>7.2f} "
              f"{statistics.median(exits[name]):>8.1f} "
              f"{mib:>11.1f} {max(memory[name]):>8.1f} {mib / ref_mib:>9.2f}")
    first = programs[0][0]
    for name, _ in programs[1:]:
        t = statistics.median(times[first]) / statistics.median(times[name])
        fastest = min(times[first]) / min(times[name])
        m = statistics.median(memory[first]) / statistics.median(memory[name])
        print(f"ratio {first} / {name}: time {t:.2f}x (fastest runs {fastest:.2f}x), "
              f"memory {m:.2f}x")

if __name__ == "__main__":
    main()
