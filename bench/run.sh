#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Performance benchmarks of the editor: builds Release into build-bench/ and prints the figures.
# Start-up and memory are measured against plain Qt Widgets programs, side by side in one run;
# interactions and the device-file core are timed in process. Figures are medians and ratios on
# this machine; nothing here passes or fails.
#
# usage: bench/run.sh [RUNS] [REPS]   RUNS start-ups of each program (30), REPS repetitions of
#                                     each interaction (500)
# environment: DUNEX_BENCH_BUILD_DIR (build-bench), DUNEX_JOBS (nproc), DUNEX_CMAKE_ARGS (further
#              arguments of the first configuration, e.g. a compiler launcher)
set -euo pipefail

RUNS="${1:-30}"
REPS="${2:-500}"

# The common set-up installs what is missing (here with Google Benchmark) and builds Release.
DUNEX_EXTRA_PACKAGES="${DUNEX_EXTRA_PACKAGES:-} libbenchmark-dev python3"
DUNEX_BUILD_DIR="${DUNEX_BENCH_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-bench}"
DUNEX_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DDUNEX_BUILD_TESTS=OFF ${DUNEX_CMAKE_ARGS:-}"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target bench_bare_window bench_text_floor bench_interactions bench_core >/dev/null

export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES='qt.qpa.*=false'
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"

echo "== Machine"
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), \
$(awk '/MemTotal/ {printf "%.1f GiB RAM", $2 / 1048576}' /proc/meminfo); load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "== Start-up: exec to the end of the first paint, and peak memory; $RUNS runs each, alternated"
echo "   (goals against the text floor, which links Qt Widgets only: time <= 1.3x, memory <= 1.1x)"
DUNEX_QUIT_AFTER_FIRST_PAINT=1 DUNEX_PRINT_FIRST_PAINT=1 python3 "$ROOT/bench/startup.py" "$RUNS" \
    "editor=$BUILD/app/dunex" "text-floor=$BUILD/bench/bench_text_floor" \
    "bare-window=$BUILD/bench/bench_bare_window"
echo
echo "== Interactions of the main window, median of $REPS (goal < 1.7 ms each)"
"$BUILD/bench/bench_interactions" "$REPS"
echo
echo "== Device-file core, Google Benchmark, median of 10 repetitions (goal <= 5x memcpy)"
json="$runtime/core.json"
"$BUILD/bench/bench_core" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_out="$json" --benchmark_out_format=json >/dev/null 2>&1
python3 "$ROOT/bench/core_ratios.py" "$json"
