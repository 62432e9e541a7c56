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
