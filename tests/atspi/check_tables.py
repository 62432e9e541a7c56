#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# The power window as a table (rows by mode, columns by loudspeaker, the chosen mode's row
# selected, the focus moving between cells by the arrow keys, no grid lines), every caption linked
# to its control both ways, no unnamed picture in the main window and no logo in the about window.
import pyatspi
from atspi_util import *

UP, DOWN, LEFT, RIGHT, RETURN, MENU = 0xff52, 0xff54, 0xff51, 0xff53, 0xff0d, 0xff67
MAIN = "Orvel Dunex Configuration-Software"
app = attach()
check(press(find(app, "check box", "english")), "Press on 'english' is carried out")
check(wait_for(lambda: find(app, "push button", "Power table") is not None),
      "the window speaks English")

def related(node, kind):
    return [r.getTarget(i).name for r in node.getRelationSet() if r.getRelationType() == kind
            for i in range(r.getNTargets())]

# Captions and their controls: (role, name of the caption; role, name of the control).
for caption, role, control in [
        ("If dysfunction:", "check box", "Emergency stop"),
        ("After Dunex off:", "check box", "Button-Light off"),
        ("Speaker", "combo box", "Speaker Impedance"),
        ("Impedance", "combo box", "Speaker Impedance"),
        ("60", "slider", "Fall back speed"),
        ("dB/sek", "slider", "Fall back speed"),
        ("2.5", "slider", "Peak Hold time"),
        ("sek", "slider", "Peak Hold time"),
        ("xxxxx", "slider", "Switch level"),
        ("0", "combo box", "DebugLevel")]:
    label, target = find(app, "label", caption), find(app, role, control)
    check(label is not None and control in related(label, pyatspi.RELATION_LABEL_FOR),
          "%r is a label for %r" % (caption, control))
    check(target is not None and caption in related(target, pyatspi.RELATION_LABELLED_BY),
          "%r is labelled by %r" % (control, caption))

# The main window holds no picture without a name; the double-click spot of the expert controls
# is a button that shows them.
window = find(app, "frame", MAIN)
unnamed = [n.getRoleName() for n in nodes(window)
           if n.getRoleName() in ("image", "icon", "push button") and not n.name]
check(not unnamed, "no unnamed picture in the main window (%r)" % unnamed)
spot = find(app, "push button", "Expert controls")
check(spot is not None and press(spot)
      and wait_for(lambda: any(showing(n) for n in find_all(app, "radio button", "Expert mode"))),
      "Press on the spot 'Expert controls' shows the expert mode button")

# The power table. At the start the four-channel mode is chosen: its row is selected.
check(press(find(app, "push button", "Power table")), "Press on 'Power table' is carried out")
check(wait_for(lambda: any(showing(t) for t in find_all(app, "table", "Max Power Info"))),
      "the power window shows a table named 'Max Power Info'")
table = find(app, "table", "Max Power Info")
if table is None:
    finish()
grid = table.queryTable()
check((grid.nRows, grid.nColumns) == (6, 3), "6 rows, 3 columns (%d, %d)"
      % (grid.nRows, grid.nColumns))
figures = [[grid.getAccessibleAt(r, c).name for c in range(3)] for r in range(6)]
check(figures == [["10 Watt", "20 Watt", "20 Watt"], ["10 Watt", "20 Watt", "20 Watt"],
                  ["10 Watt", "20 Watt", "40 Watt"], ["40 Watt", "40 Watt", "20 Watt"],
                  ["60 Watt", "40 Watt", "20 Watt"], ["40 Watt", "80 Watt", "80 Watt"]],
      "the cells hold the figures row by row (%r)" % figures)
check(all(grid.getAccessibleAt(r, c).getRoleName() == "table cell"
          for r in range(6) for c in range(3)), "the figures are table cells")
heads = [grid.getColumnHeader(c).name for c in range(3)]
check(heads == ["Loudspeaker of %d \u2126" % ohms for ohms in (2, 4, 8)],
      "the column headers are the loudspeakers (%r)" % heads)
rows = [grid.getRowHeader(r).name for r in range(6)]
check(rows == ["4 channel mode", "2 channel bi-amping", "2 channel bridge mode ",
               "2 channel parallel mode", "1 channel parallel mode",
               "1 channel parallel-bridge mode"], "the row headers are the modes (%r)" % rows)
cell = grid.getAccessibleAt(4, 0)
check(grid.getIndexAt(4, 0) == 12 and (grid.getRowAtIndex(12), grid.getColumnAtIndex(12)) == (4, 0),
      "the cell of row 5, column 1 is child 12")
check([grid.isRowSelected(r) for r in range(6)] == [True] + [False] * 5,
      "the row of the chosen mode '4 channel mode' is selected")
kinds = {n.getRoleName() for n in table}
check(kinds <= {"table cell", "label", "image"} and len(list(table)) == 18 + 1 + 3 + 6,
      "the table holds cells, its caption and its headers, no grid lines (%r)" % sorted(kinds))

# The table takes the focus; the arrow keys move it from cell to cell.
first = grid.getAccessibleAt(0, 0)
check(table.getState().contains(pyatspi.STATE_FOCUSED)
      and wait_for(lambda: first.getState().contains(pyatspi.STATE_FOCUSED)),
      "the table has the focus, on the chosen row's first cell")
for keysym, row, column in [(DOWN, 1, 0), (DOWN, 2, 0), (RIGHT, 2, 1), (RIGHT, 2, 2), (RIGHT, 2, 2),
                            (UP, 1, 2), (LEFT, 1, 1)]:
    key(keysym)
    want = grid.getAccessibleAt(row, column)
    check(wait_for(lambda: want.getState().contains(pyatspi.STATE_FOCUSED)),
          "after the arrow key the focus is on row %d, column %d" % (row + 1, column + 1))

# Choosing another mode in the main window selects its row.
mode = find(app, "radio button", "1 channel parallel mode")
act(mode, "Toggle") or press(mode)
check(wait_for(lambda: mode.getState().contains(pyatspi.STATE_CHECKED)),
      "the mode '1 channel parallel mode' is chosen")
check(wait_for(lambda: [grid.isRowSelected(r) for r in range(6)] == [False] * 4 + [True, False]),
      "its row is selected")

# The about window's logo is a decoration, left out of the tree.
# It is modal: opened by keys (a Press would wait for it to close): the window menu, Up to the
# last item "About", Return.
window = find(app, "frame", MAIN)
check(give_focus(MAIN) and wait_for(lambda: window.getState().contains(pyatspi.STATE_ACTIVE)),
      "the main window has the keyboard focus")
# A popup is no child of the application: it is met by the event of its showing.
from gi.repository import GLib
menus = []
pyatspi.Registry.registerEventListener(
    lambda e: e.detail1 and e.source.getRoleName() == "popup menu" and menus.append(e.source),
    "object:state-changed:showing")
def menu_shown():
    while GLib.MainContext.default().iteration(False):
        pass
    return bool(menus)
# The menu opened by the window's own action: the power window may still hold the keyboard here
# (the Menu key itself is walked in check_focus.py). The open menu takes the keys.
act(window, "ShowMenu")
check(wait_for(menu_shown), "the window's ShowMenu opens the window menu")
key(UP)
key(RETURN)
about = lambda: next((n for n in app if n is not None and n.name == "AboutBox" and showing(n)), None)
check(wait_for(lambda: about() is not None), "the about window opens")
if about() is not None:
    pictures = [n.name for n in nodes(about()) if n.getRoleName() in ("image", "icon")]
    check(pictures == [], "the about window holds no picture (%r)" % pictures)
finish()
