#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# What every AT-SPI check of the editor shares: walking the tree, finding nodes by role and name,
# pressing actions, waiting for a state, and the list of failures.
import sys, time
import pyatspi

failures = []

def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)

def find_app(name, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.3)
    return None

def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)

def find_all(app, role, name):
    found = []
    for node in nodes(app):
        try:
            if node.getRoleName() == role and node.name == name:
                found.append(node)
        except Exception:
            pass  # a node that went away while walking
    return found

def find(app, role, name):
    found = find_all(app, role, name)
    return found[0] if found else None

def actions(node):
    try:
        a = node.queryAction()
        return [a.getName(i) for i in range(a.nActions)]
    except NotImplementedError:
        return []

def act(node, action):
    a = node.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == action:
            return a.doAction(i)
    return False

def press(node):
    return act(node, "Press")

def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)

def wait_for(predicate, timeout=5):
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.2)
    return False

def attach(name="dunex"):
    """The running editor's application node, or exit 1 when it never reaches the bus."""
    app = find_app(name)
    if app is None:
        print("FAIL the editor is not on the AT-SPI bus")
        sys.exit(1)
    return app

def finish():
    sys.exit(1 if failures else 0)

# --- the keyboard --------------------------------------------------------------------------------
# No window manager runs on the test's display: the editor's window gets the keyboard from X
# itself, and keys come through XTest as a user's would.
import ctypes

def focus_window(title):
    """Gives the X keyboard focus to the top-level window of this title; False when none."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        return False
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root),
                   ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count))
    found = False
    for i in range(count.value):
        name = ctypes.c_char_p()
        if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value \
                and name.value.decode("utf-8", "replace") == title:
            x11.XRaiseWindow(display, children[i])
            x11.XSetInputFocus(display, children[i], 2, 0)  # RevertToParent, CurrentTime
            found = True
            break
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)
    return found

# The modifiers by their key codes on the test display's keyboard.
CONTROL, SHIFT = 37, 50

def key(keysym, *modifiers):
    """Presses a key (an X keysym) with the modifiers (CONTROL, SHIFT) held, as a user would."""
    for modifier in modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifier, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    for modifier in reversed(modifiers):
        pyatspi.Registry.generateKeyboardEvent(modifier, None, pyatspi.KEY_RELEASE)
