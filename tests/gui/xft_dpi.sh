#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Runs a GUI test on a virtual X display whose desktop asks for a font resolution (Xft.dpi), as a
# desktop set to a scale of 150 % does: Qt then draws the windows at a device pixel ratio of
# DPI / 96. Needs Xvfb and libX11; exits 77 (skipped) when they are missing.
#   tests/gui/xft_dpi.sh DPI PATH/TO/tst_NAME [TEST FUNCTIONS...]
set -u
dpi="${1:?usage: xft_dpi.sh DPI TEST [FUNCTIONS...]}"
shift
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is missing"; exit 77; }
for n in $(seq 400 700); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
# -noreset: the resource set below outlives its client.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null' EXIT
# The resource a desktop sets on the root window (what "xrdb -merge" does).
DISPLAY="$display" /usr/bin/python3 - "$dpi" <<'PY' || exit 77
import ctypes, ctypes.util, sys, time
x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
for _ in range(50):
    display = x11.XOpenDisplay(None)
    if display:
        break
    time.sleep(0.1)
else:
    sys.exit(1)
value = ("Xft.dpi:\t%s\n" % sys.argv[1]).encode()
atom = x11.XInternAtom(display, b"RESOURCE_MANAGER", 0)
string = x11.XInternAtom(display, b"STRING", 0)
x11.XChangeProperty(display, x11.XDefaultRootWindow(display), atom, string, 8, 0, value,
                    len(value))
x11.XSync(display, 0)
PY
DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES='qt.qpa.*=false' "$@"
