#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Compares what two builds show: writes the pictures of every window in its states with each
# build's bench_window_pictures and names every picture that differs. Exit status 1 if any does.
# Either side may also be a folder of pictures written earlier by bench_window_pictures.
#
# usage: bench/compare_windows.sh BEFORE AFTER   (each a build folder or a picture folder)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BEFORE AFTER" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"
for side in before after; do
    build="$1"; [ "$side" = after ] && build="$2"
    if [ -f "$build/CMakeCache.txt" ]; then
        cmake --build "$build" --target bench_window_pictures >/dev/null
        "$build/bench/bench_window_pictures" "$work/$side" >/dev/null 2>&1
    else
        cp -r "$build" "$work/$side"
    fi
done
differ=0
for picture in "$work"/before/*.png; do
    name="$(basename "$picture")"
    if ! cmp -s "$picture" "$work/after/$name"; then
        echo "differs: $name"
        differ=1
    fi
done
echo "$(ls "$work/before" | wc -l) pictures compared, $( [ $differ = 0 ] && echo all identical || echo some differ)"
exit $differ
