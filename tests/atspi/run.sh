#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Starts the editor on a virtual X display with the accessibility bus and checks its AT-SPI tree
# (every tests/atspi/check_*.py, each against an editor of its own). Needs xvfb, at-spi2-core and python3-pyatspi; exits 77 (skipped)
# when they are missing.
#   tests/atspi/run.sh PATH/TO/dunex
set -u
EDITOR_BIN="${1:?usage: run.sh PATH/TO/dunex}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
LAUNCHER=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session "$LAUNCHER"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is missing"; exit 77; }

# The editor keeps unsaved edits in a folder of the test's own, never offering the user's; each
# check starts from a fresh one.
STATE_ROOT="$(mktemp -d)"
trap 'rm -rf "$STATE_ROOT"' EXIT
export EDITOR_BIN HERE LAUNCHER STATE_ROOT
dbus-run-session -- bash -c '
    for n in $(seq 90 400); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
    done
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
    DISPLAY="$display" "$LAUNCHER" --launch-immediately >/dev/null 2>&1 & bus=$!
    sleep 1
    status=0
    for check in "$HERE"/check_*.py; do
        echo "== $(basename "$check")"
        state="$(mktemp -d -p "$STATE_ROOT")"
        DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
            XDG_STATE_HOME="$state" "$EDITOR_BIN" >/dev/null 2>&1 & editor=$!
        DISPLAY="$display" PYTHONPATH="$HERE" /usr/bin/python3 "$check" || status=1
        kill "$editor" 2>/dev/null
        wait "$editor" 2>/dev/null
    done
    kill "$bus" "$xvfb" 2>/dev/null
    wait 2>/dev/null
    exit $status'
