#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Prints the report to a PDF by keys alone, as a blind owner does: Ctrl+P opens the print window,
# its report reads line by line, Return on Print opens the preview, its "Save as PDF" asks for a file
# name, the name is typed and Return saves the file. The editor speaks German, as at every start.
import os, tempfile
import pyatspi
from atspi_util import *

RETURN, TAB, ESCAPE = 0xff0d, 0xff09, 0xff1b
app = attach()
MAIN = "Orvel Dunex Configuration-Software"
window = find(app, "frame", MAIN)
check(give_focus(MAIN) and wait_for(lambda: window.getState().contains(pyatspi.STATE_ACTIVE)),
      "the main window has the keyboard focus")

def top(role, name):
    return next((n for n in app if n is not None and n.getRoleName() == role and n.name == name
                 and showing(n)), None)

def focused(node):
    return next((n for n in nodes(node) if n.getState().contains(pyatspi.STATE_FOCUSED)), None)

chord(CONTROL, ord("p"))
check(wait_for(lambda: top("dialog", "PrintBox") is not None), "Ctrl+P opens the print window")
box = top("dialog", "PrintBox")
if box is None:
    finish()

# The report: a focusable text named by the report's title, read line by line.
report = next((n for n in nodes(box) if n.getRoleName() != "dialog" and n.name.startswith("Dunex")
               and "Text" in pyatspi.listInterfaces(n)), None)
check(report is not None, "the report is a text named by its title (%r)" % (report and report.name))
if report is not None:
    check(report.getState().contains(pyatspi.STATE_FOCUSABLE), "the report takes the focus")
    text = report.queryText()
    lines, offset = [], 0
    while offset < text.characterCount and len(lines) < 60:
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        lines.append(line.strip())
        offset = max(end + 1, offset + 1)
    check(lines[:6] == ["Dunex Konfiguration: Dunex.ocf", "", "Fernbedienung:", "RC5 Code = 19",
                        "On/Off FB-Taste = On/Off", ""], "it reads line by line (%r)" % lines[:6])

# Tab from Print round the window comes back to Print; Return on it opens the preview.
check(wait_for(lambda: focused(box) is not None and focused(box).name == "Drucken"),
      "the print window opens with the focus on Print")
stops = []
for _ in range(3):
    key(TAB)
    wait_for(lambda: focused(box) is not None and (not stops or focused(box) != stops[-1]), 2)
    stops.append(focused(box))
check(report in stops, "Tab reaches the report")
check(wait_for(lambda: stops[-1] is not None and stops[-1].name == "Drucken"),
      "Tab comes round to Print again")
key(RETURN)
def preview():
    return next((n for n in app if n is not None and n.getRoleName() == "dialog"
                 and n.name == "Druckvorschau" and showing(n)), None)
check(wait_for(lambda: preview() is not None), "Return on Print opens the preview")

folder = tempfile.mkdtemp()
target = os.path.join(folder, "report.pdf")
# The preview's own button "Save as PDF..." by Tab and Return (Ctrl+P offers the printers).
save = None
for _ in range(20):
    key(TAB)
    if wait_for(lambda: preview() is not None and focused(preview()) is not None
                and focused(preview()).name == "Als PDF speichern", 1):
        save = focused(preview())
        break
check(save is not None, "Tab reaches 'Als PDF speichern' in the preview")
key(RETURN)
def file_dialog():
    return next((n for n in app if n is not None and n.getRoleName() == "dialog"
                 and n.getState().contains(pyatspi.STATE_ACTIVE)
                 and any(c.getRoleName() == "text" and c.getState().contains(pyatspi.STATE_FOCUSED)
                         for c in nodes(n))), None)
check(wait_for(lambda: file_dialog() is not None), "Return on it asks for a file name")
pyatspi.Registry.generateKeyboardEvent(0, target, pyatspi.KEY_STRING)
name = lambda: focused(file_dialog()).queryText().getText(0, -1) if file_dialog() else None
check(wait_for(lambda: name() == target), "the typed name stands in the file field (%r)" % name())
key(RETURN)
# The file field's completion list, when it opened over the typed name, takes the first Return.
if not wait_for(lambda: file_dialog() is None, 3):
    key(RETURN)
def saved():
    try:
        with open(target, "rb") as pdf:
            return pdf.read(5) == b"%PDF-"
    except OSError:
        return False
check(wait_for(saved, 15), "Return saves the report as a PDF (%s)" % target)
check(wait_for(lambda: not showing(box)), "the print window has closed")
finish()
