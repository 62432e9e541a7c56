#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# The main window by keyboard alone, as a screen reader meets it: every Tab stop in order with
# its role, name and value, in German and, after a flag press, in English; the focus after the
# colour scheme changes; what is announced after a coupled change, undo, redo, the factory
# settings, the expert controls and a language switch; and one focused object after a list
# closes.
import sys, time
import pyatspi
from gi.repository import GLib
from atspi_util import *

TITLE = "Orvel Dunex Configuration-Software"
TAB, RETURN, ESCAPE, SPACE, DOWN, F4, MENU = 0xff09, 0xff0d, 0xff1b, 0x20, 0xff54, 0xffc1, 0xff67

app = attach()
focused_events, announced = [], []

def on_focus(event):
    if event.detail1:
        focused_events.append(event.source)

def on_showing(event):
    try:
        if event.detail1 and event.source.getRoleName() == "notification":
            announced.append(event.source.name)
    except Exception:
        pass

pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

def pump():
    while GLib.MainContext.default().iteration(False):
        pass

def wait_event(events, timeout=15):
    """Waits for the next event of the list, and returns it (None after the timeout)."""
    count = len(events)
    end = time.time() + timeout
    while time.time() < end:
        pump()
        if len(events) > count:
            return events[-1]
        time.sleep(0.01)
    return None

def press_key(keysym, *modifiers):
    """A key whose effect moves the focus: the newly focused object."""
    key(keysym, *modifiers)
    return wait_event(focused_events)

def lands_on(keysym, name):
    """Presses a key and waits for the focus to reach the object of this name: the events of
    the key before may still be on their way."""
    key(keysym)
    return wait_for(lambda: (pump(), bool(focused_events) and focused_events[-1].name == name)[1])

def announce_after(keysym, *modifiers):
    key(keysym, *modifiers)
    return wait_event(announced)

def value(node):
    role = node.getRoleName()
    if role in ("slider", "combo box"):
        return node.description
    if role in ("check box", "radio button"):
        checked = "checked" if node.getState().contains(pyatspi.STATE_CHECKED) else "not checked"
        # A radio button's place in its group comes as its description.
        return checked + ", " + node.description if role == "radio button" else checked
    return ""

def stop(node):
    return (node.getRoleName(), node.name, value(node))

def focused_now():
    found = []
    for node in nodes(app):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                found.append((node.getRoleName(), node.name))
        except Exception:
            pass
    return found

def list_closes(box):
    """Opens a list and closes it by keys; afterwards the list is the one focused object."""
    key(F4)
    opened = wait_for(lambda: ("list", box.name) in focused_now())
    key(ESCAPE)
    closed = wait_for(lambda: focused_now() == [("combo box", box.name)])
    wait_for(lambda: (pump(), focused_events[-1].name == box.name)[1])
    return opened and closed

def round_by_tab(open_lists=False):
    """Every Tab stop from the one focused now, once round; each list opened and closed on
    the way when asked."""
    first = focused_events[-1]
    stops = [stop(first)]
    node = first
    for _ in range(60):
        if open_lists and node.getRoleName() == "combo box":
            check(list_closes(node), "after the list %r closes, it alone is focused" % node.name)
        node = press_key(TAB)
        if node is None or node == first:
            break
        stops.append(stop(node))
    return stops

def tab_to(name):
    node = focused_events[-1]
    for _ in range(40):
        if node is None or node.name == name:
            break
        node = press_key(TAB)
    return node is not None and node.name == name

def same_stops(stops, expected, what):
    check(stops == expected, what)
    if stops != expected:
        for got, want in zip(stops + [None] * len(expected), expected + [None] * len(stops)):
            if got != want:
                print("     got %r, expected %r" % (got, want))

def menu_item(name):
    """Opens the window menu by the Menu key and chooses an item by arrows and Return."""
    node = press_key(MENU)
    for _ in range(20):
        if node is None or node.name == name:
            break
        node = press_key(DOWN)
    check(node is not None and node.name == name, "the window menu reaches %r by keys" % name)
    return node

check(give_focus(TITLE), "the editor's window takes the keyboard")
check(wait_for(lambda: (pump(), focused_events)[1] != []), "a control has the focus at start")

# --- Tab order in German, each list opened and closed on the way -------------------------------
GERMAN = [
    ("slider", "Rückfallgeschwindigkeit", "60 dB/sek"),
    ("slider", "Spitzenwert Haltezeit", "2.5 sek"),
    ("combo box", "Lautsprecher Impedanz", "8 Ohm"),
    ("combo box", "Standby nach", "nie"),
    ("combo box", "Nach Strom an", "Ein"),
    ("check box", "Licht am Knopf aus", "not checked"),
    ("combo box", "RC5 Code", "19  Audio Pre-Amp"),
    ("combo box", "On/Off FB-Taste", "On/Off"),
    ("combo box", "Info FB-Taste", "Info"),
    ("push button", "Leistungstabelle", ""),
    ("radio button", "4 Kanal Modus", "checked, 1 von 6"),
    ("check box", "Notabschaltung", "checked"),
    ("push button", "Über dieses Programm: Version, Hersteller und Homepage", ""),
    ("push button", "Öffnen", ""),
    ("push button", "Speichern", ""),
    ("push button", "Drucken", ""),
    ("check box", "english", "not checked"),
    ("check box", "deutsch", "checked"),
    ("check box", "français", "not checked"),
    ("check box", "español", "not checked"),
    ("combo box", "Helligkeit", "hell"),
    ("combo box", "Farbe", "Weiß"),
    ("combo box", "Textverweilzeit", "mittel"),
]
stops = round_by_tab(open_lists=True)
same_stops(stops, GERMAN, "the Tab stops in German, from the first bar round")

# --- The colour scheme from the window menu: the focus stays where it was --------------------
check(tab_to("Standby nach"), "Tab reaches 'Standby nach'")
menu_item("Farbschema")
count = len(focused_events)
key(RETURN)
check(wait_for(lambda: (pump(), len(focused_events) > count + 3
                        and focused_events[-1].name == "Standby nach")[1]),
      "after the scheme toggle the focus is back on 'Standby nach'")
check(focused_now() == [("combo box", "Standby nach")], "and that list alone is focused (%r)"
      % focused_now())

# --- Announcements ---------------------------------------------------------------------------
# A standby time switches the switch level and "Show countdown" on: the coupled changes are told,
# not the list's own, which it says itself. Undo and redo name what they changed.
SAID = [
    ((RETURN,), "Schaltpegel, 10µWatt; Countdown anzeigen, aktiviert"),
    ((ord("z"), CONTROL),
     "Rückgängig: Standby nach, nie; Schaltpegel, ausgeschaltet; Countdown anzeigen, ausgeschaltet"),
    ((ord("y"), CONTROL),
     "Wiederhergestellt: Standby nach, 6h; Schaltpegel, 10µWatt; Countdown anzeigen, aktiviert"),
]
press_key(F4)
check(lands_on(DOWN, "6h"), "Down in the open list 'Standby nach' reaches '6h'")
for keys, expected in SAID:
    said = announce_after(*keys)
    check(said == expected, "announced %r (%r)" % (expected, said))
for item, expected in (("Werkseinstellungen", "Werkseinstellungen wiederhergestellt"),
                       ("Expertenfunktionen", "Expertenfunktionen eingeblendet")):
    menu_item(item)
    said = announce_after(RETURN)
    check(said == expected, "after %r announced %r (%r)" % (item, expected, said))
# The expert controls are on show: their menu item is checked.
node = menu_item("Expertenfunktionen")
check(node is not None and node.getRoleName() == "check box"
      and node.getState().contains(pyatspi.STATE_CHECKED), "'Expertenfunktionen' is a checked item")
check(press_key(ESCAPE) is not None, "Escape closes the window menu")
# The language now on, in that language; the flags are check boxes and Space presses one.
check(tab_to("english"), "Tab reaches the flag 'english'")
said = announce_after(SPACE)
check(said == "Language: English", "after Space on 'english' announced 'Language: English' (%r)"
      % said)

# --- Tab order in English, from the flag pressed ---------------------------------------------
ENGLISH = [
    ("check box", "english", "checked"),
    ("check box", "deutsch", "not checked"),
    ("check box", "français", "not checked"),
    ("check box", "español", "not checked"),
    ("combo box", "Brightness", "bright"),
    ("combo box", "Color", "White"),
    ("combo box", "Text remain time", "medium"),
    ("slider", "Fall back speed", "60 dB/sek"),
    ("slider", "Peak Hold time", "2.5 sek"),
    ("combo box", "Speaker Impedance", "8 Ohm"),
    ("combo box", "Standby after", "never"),
    ("combo box", "After power on", "On"),
    ("check box", "Button-Light off", "not checked"),
    ("combo box", "RC5 code", "19  Audio Pre-Amp"),
    ("combo box", "On/Off RC-Button", "On/Off"),
    ("combo box", "Info RC-Button", "Info"),
    ("push button", "Power table", ""),
    ("radio button", "4 channel mode", "checked, 1 of 7"),
    ("check box", "Emergency stop", "checked"),
    ("combo box", "DebugLevel", ""),  # shown with the expert controls; no level chosen yet
    ("push button", "About this program: version, maker and homepage", ""),
    ("push button", "Load", ""),
    ("push button", "Save", ""),
    ("push button", "Print", ""),
]
stops = round_by_tab()
same_stops(stops, ENGLISH, "the Tab stops in English, from the flag 'english' round")

# Brightness "off" switches the colour off, which is told; undo tells both back.
check(tab_to("Brightness"), "Tab reaches 'Brightness'")
press_key(F4)
check(lands_on(0xff50, "off"), "Home in the open list 'Brightness' reaches 'off'")
for keys, expected in (((RETURN,), "Color, switched off"),
                       ((ord("z"), CONTROL), "Undo: Brightness, bright; Color, White")):
    said = announce_after(*keys)
    check(said == expected, "announced %r (%r)" % (expected, said))

finish()
