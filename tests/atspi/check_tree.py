#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Checks what a screen reader meets over AT-SPI in the running editor: the four flags are check
# boxes and the device picture a button, with a Press action that works, groups are named by their own
# captions, the bars tell their value text, the lists open on request with their rows at the
# designed height, and the window's menu opens from the window, names its items in the interface
# language ('Expert controls' a check item) and carries out the one pressed.
import sys
import pyatspi
from atspi_util import *

app = attach()

for flag in ("english", "deutsch", "français", "español"):
    node = find(app, "check box", flag)
    check(node is not None, "flag %r is a check box" % flag)
    if node is not None:
        check("Press" in actions(node), "flag %r has a Press action" % flag)

# The device pictures are named for what pressing them does, in the interface language (German
# at start); the hint of the homepage stays their description.
device = find_all(app, "push button", "Über dieses Programm: Version, Hersteller und Homepage")
check(len(device) == 2, "both device pictures are buttons named for what they do")
check(all("Press" in actions(n) for n in device), "the device pictures have a Press action")

# Press "english": the window speaks English.
check(press(find(app, "check box", "english")), "Press on 'english' is carried out")
check(wait_for(lambda: find(app, "label", "Brightness") is not None),
      "after Press on 'english' the window reads 'Brightness'")
check(len(find_all(app, "push button", "About this program: version, maker and homepage")) == 2,
      "the device pictures are named in English after the switch")

# Every group by its own caption: the level meter's group inside the display group.
display = find(app, "panel", "Display")
check(display is not None, "the display group is named 'Display'")
if display is not None:
    inner = [n for n in display if n is not None and n.getRoleName() == "panel"]
    check([n.name for n in inner] == ["VU Power indicator"],
          "the group inside it is named 'VU Power indicator' (%r)" % [n.name for n in inner])

bar = find(app, "slider", "Fall back speed")
check(bar is not None, "the fall-back bar is named after its label")
if bar is not None:
    value = bar.queryValue().currentValue
    check(bar.description == "60 dB/sek", "the fall-back bar tells its value text (%r, position %s)"
          % (bar.description, value))

# The switch level is off while the standby time is "never": it says so, not its placeholder.
level = find(app, "slider", "Switch level")
check(level is not None and level.description == "Switched off",
      "the switched-off level bar says so (%r)" % (level.description if level else None))

# The info button is named for the window it shows, in the interface language.
check(find(app, "push button", "Power table") is not None,
      "the info button is named 'Power table'")

# Every list a screen reader opens shows its rows at the designed height: 16 pixels in the colour
# list (the one with "White"), 13 in the others.
lists = [n for n in nodes(app) if n.getRoleName() == "combo box" and showing(n)
         and n.getState().contains(pyatspi.STATE_ENABLED)]
check(len(lists) >= 6, "the enabled lists are combo boxes (%d)" % len(lists))
for box in lists:
    # A list makes its popup when it first opens: asked for again each time.
    popup = lambda: box[0]
    act(box, "ShowMenu")
    check(wait_for(lambda: showing(popup())), "the list %r opens on ShowMenu" % box.name)
    items = list(popup())
    height = 16 if any(item.name == "White" for item in items) else 13
    heights = {item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height for item in items}
    check(heights == {height}, "the open list %r has rows of %d pixels (%s)"
          % (box.name, height, sorted(heights)))
    act(box, "ShowMenu")
    check(wait_for(lambda: not showing(popup())), "the list %r closes on ShowMenu" % box.name)

# The window menu, opened as the Menu key opens it. A popup is no child of the application in
# the tree: a screen reader meets it by the event of its showing. Its items are in English since
# the switch above, and pressing "Expert controls" shows the expert mode button.
window = find(app, "frame", "Orvel Dunex Configuration-Software")
check(window is not None, "the main window is a frame named by its caption")
if window is not None:
    from gi.repository import GLib
    shown_menus = []
    def on_showing(event):
        if event.detail1 and event.source.getRoleName() == "popup menu":
            shown_menus.append(event.source)
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    def menu_shown():
        while GLib.MainContext.default().iteration(False):
            pass
        return bool(shown_menus)
    check("ShowMenu" in actions(window), "the main window has a ShowMenu action")
    act(window, "ShowMenu")
    check(wait_for(menu_shown), "ShowMenu opens the window menu")
    items = [n for n in shown_menus[-1]
             if n is not None and n.getRoleName() in ("menu item", "check box")] \
        if shown_menus else []
    names = [n.name for n in items]
    check(bool(shown_menus) and shown_menus[-1].name == "Window menu",
          "the window menu is named 'Window menu'")
    check(names == ["Undo", "Redo", "Factory settings", "Restore unsaved changes", "Open…",
                    "Open recent", "Save", "Save as…", "Print…", "Compare with file…",
                    "Compare with the saved file", "Power table", "Colour scheme", "Expert controls",
                    "About"],
          "the menu's items are named in English (%r)" % names)
    expert = [n for n in items if n.name == "Expert controls"]
    # A check item also while it is off: a check box in the menu, not checked.
    check([(n.getRoleName(), n.getState().contains(pyatspi.STATE_CHECKED)) for n in expert]
          == [("check box", False)], "'Expert controls' is an unchecked check item")
    if expert:
        check(press(expert[0]), "Press on 'Expert controls' is carried out")
        check(wait_for(lambda: any(showing(n) for n in find_all(app, "radio button", "Expert mode"))),
              "the expert mode button is on show after 'Expert controls'")

finish()
