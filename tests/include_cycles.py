#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
"""Fails when two units of the program include each other, directly or round a circle.

A unit is foo.h with foo.cpp; a file that includes another unit's header depends on that unit.
The tests and the build folders are left out. Prints each circle on a line of its own."""
import os
import re
import sys

root = sys.argv[1]
skipped = {".git", "tests", "build", "build-san"}
sources = {}
for folder, subfolders, names in os.walk(root):
    subfolders[:] = [d for d in subfolders if d not in skipped and not d.startswith("build")]
    for name in names:
        if name.endswith((".h", ".cpp")):
            path = os.path.join(folder, name)
            sources[os.path.relpath(path, root)] = path

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
needs = {}
for rel, path in sources.items():
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for target in include.findall(text):
        for candidate in (target, os.path.normpath(os.path.join(os.path.dirname(rel), target))):
            if candidate in sources:
                a, b = os.path.splitext(rel)[0], os.path.splitext(candidate)[0]
                if a != b:
                    needs.setdefault(a, set()).add(b)
                break

# Tarjan's strongly connected components, without recursion.
order, low, on_stack, stack, circles = {}, {}, set(), [], []
for start in sorted(needs):
    if start in order:
        continue
    work = [(start, iter(sorted(needs.get(start, ()))))]
    order[start] = low[start] = len(order)
    stack.append(start)
    on_stack.add(start)
    while work:
        unit, children = work[-1]
        child = next(children, None)
        if child is not None:
            if child not in order:
                order[child] = low[child] = len(order)
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(needs.get(child, ())))))
            elif child in on_stack:
                low[unit] = min(low[unit], order[child])
            continue
        work.pop()
        if work:
            low[work[-1][0]] = min(low[work[-1][0]], low[unit])
        if low[unit] == order[unit]:
            circle = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                circle.append(member)
                if member == unit:
                    break
            if len(circle) > 1:
                circles.append(sorted(circle))

for circle in sorted(circles):
    print("include cycle: " + " <-> ".join(circle))
sys.exit(1 if circles else 0)
