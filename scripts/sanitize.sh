#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Sanitizer and fuzz stage: builds build-san/ with clang (AddressSanitizer, UndefinedBehavior-
# Sanitizer, libFuzzer coverage), runs every test there, then runs each fuzz target for
# DUNEX_FUZZ_SECONDS seconds (default 60) from its seed corpus. Fails on any test failure,
# sanitizer report or fuzzer crash. Safe to run again: only what changed is rebuilt.
#
#   DUNEX_FUZZ_SECONDS=N   time per fuzz target (0 skips fuzzing)
#   DUNEX_SAN_BUILD_DIR    build folder (default build-san)
#   DUNEX_JOBS             parallel build and test jobs (default nproc)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZZ_SECONDS="${DUNEX_FUZZ_SECONDS:-60}"

# The common set-up installs what is missing (here with the clang tool chain), configures the
# folder once and builds it.
DUNEX_EXTRA_PACKAGES="${DUNEX_EXTRA_PACKAGES:-} clang-14 libclang-rt-14-dev"
DUNEX_BUILD_DIR="${DUNEX_SAN_BUILD_DIR:-$ROOT/build-san}"
DUNEX_CMAKE_ARGS="-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNEX_SANITIZE=ON -DDUNEX_FUZZ=ON"
source "$ROOT/scripts/setup.sh"
SAN_BUILD="$BUILD"

# Halt on the first report with a stack. Leak checking stays off for whole programs: Qt keeps
# caches and plugin state alive to the end of the process on purpose.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen

echo "== tests under the sanitizers"
(cd "$SAN_BUILD" && ctest --output-on-failure -j "$JOBS")

if [ "$FUZZ_SECONDS" -gt 0 ]; then
    # New corpus entries and crash files go to a scratch folder, never into the repository.
    WORK="$(mktemp -d "${TMPDIR:-/tmp}/dunex-fuzz.XXXXXX")"
    trap 'rm -rf "$WORK"' EXIT
    status=0
    for target in devicefile window; do
        echo "== fuzz_$target for ${FUZZ_SECONDS}s"
        mkdir -p "$WORK/$target/corpus" "$WORK/$target/artifacts"
        cp "$ROOT/fuzz/corpus/$target/"* "$WORK/$target/corpus/"
        extra=()
        # The windows allocate Qt caches (fonts, pictures, style) on first use: per-input leak
        # checking would report them.
        if [ "$target" = window ]; then extra+=(-detect_leaks=0); fi
        log="$WORK/$target/fuzz.log"
        if ! "$SAN_BUILD/fuzz/fuzz_$target" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
                -timeout=25 -rss_limit_mb=4096 -artifact_prefix="$WORK/$target/artifacts/" \
                "${extra[@]}" "$WORK/$target/corpus" >"$log" 2>&1; then
            status=1
            tail -n 60 "$log"
            # The scratch folder goes away; the crash inputs and the log are kept in the build.
            keep="$SAN_BUILD/fuzz-findings/$target-$(date +%Y%m%d-%H%M%S)"
            mkdir -p "$keep"
            cp "$log" "$WORK/$target/artifacts/"* "$keep/" 2>/dev/null || true
            echo "fuzz_$target FAILED; log and crash input(s) kept in $keep"
            continue
        fi
        # Executions and coverage: the last status line and libFuzzer's final stats.
        grep -E '^#[0-9]+[[:space:]].*cov: ' "$log" | tail -n 1 || true
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log" || true
    done
    [ "$status" -eq 0 ] || { echo "fuzzing found a crash"; exit 1; }
fi
echo "sanitizer stage passed"
