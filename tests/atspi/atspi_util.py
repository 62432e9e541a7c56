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

def wait_for(predicate, timeout=15):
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

def give_focus(title):
    """Gives the keyboard focus to the top-level window of this title, as a window manager does on
    a click on its frame (the test's display has no window manager). True when it was found."""
    import ctypes
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XFree.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        return False
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    found = None
    if x.XQueryTree(display, x.XDefaultRootWindow(display), ctypes.byref(root),
                    ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
        for i in range(count.value):
            name = ctypes.c_char_p()
            if x.XFetchName(display, children[i], ctypes.byref(name)) and name.value:
                if name.value.decode("utf-8", "replace") == title:
                    found = children[i]
                x.XFree(name)
        if children:
            x.XFree(children)
    if found is not None:
        x.XRaiseWindow(display, found)
        x.XSetInputFocus(display, found, 2, 0)  # RevertToParent, CurrentTime
        x.XFlush(display)
    x.XCloseDisplay(display)
    return found is not None

def key(keysym, *modifiers):
    """Presses and releases a key (an X keysym) with the modifiers (CONTROL, SHIFT) held, through
    XTest as a keyboard does."""
    mask = 0
    for modifier in modifiers:
        mask |= modifier
    if mask:
        pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    if mask:
        pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_UNLOCKMODIFIERS)

CONTROL, SHIFT = 4, 1  # modifier masks

def chord(modifiers, keysym):
    """A key with modifiers held (a mask: CONTROL, SHIFT)."""
    key(keysym, modifiers)
