#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the tuner as a screen reader does, through the AT-SPI client library.

Started on a session bus whose accessibility bus launcher runs, it first
switches accessibility on as a screen reader does (org.a11y.Status
IsEnabled on org.a11y.Bus), then listens for the events a screen reader
announces, in the library's own main loop (so that, as in a screen reader,
the library keeps what it has read until an event says it changed). It
answers one command a line on standard input with one line of JSON:

  display       the main window's display: role, name, description, value
  window        the main window's role and name
  tree          the program's accessible tree as text
  popups        the popup menus that show, with their items
  dialogs       the other dialogs that show, with their texts
  count-start   starts counting announcements afresh
  count-stop    the display's announcements since count-start, by kind,
                and those of the program's other objects ("elsewhere"),
                with what each of the display's name and description
                events carried (a screen reader speaks that)
  focus         the role and name of the object that has the keyboard
  quit          ends the reader
"""

import json
import sys
import time

from gi.repository import Gio, GLib

PROGRAM = "Zawirak"
MAIN_WINDOW = "ZaWiRaK"
ENABLE_LIMIT_S = 10.0

# What a screen reader speaks when it changes.
ANNOUNCEMENTS = {
    "object:property-change:accessible-name": "name",
    "object:property-change:accessible-description": "description",
    "object:property-change:accessible-value": "value",
    "object:value-changed": "value",
}


def switch_accessibility_on():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    deadline = time.monotonic() + ENABLE_LIMIT_S
    while True:
        try:
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
            return
        except GLib.Error:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.1)


switch_accessibility_on()
# Only now: the library asks the launcher for the accessibility bus as it loads.
import pyatspi  # noqa: E402


def reply(value):
    sys.stdout.write(json.dumps(value, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def states_of(node):
    return node.getState()


def showing(node):
    return states_of(node).contains(pyatspi.STATE_SHOWING)


def children(node):
    return [child for child in node if child is not None]


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == PROGRAM:
            return app
    return None


def windows():
    app = program()
    return children(app) if app is not None else []


def main_window():
    for window in windows():
        if window.name == MAIN_WINDOW:
            return window
    return None


def find(node, role):
    for child in children(node):
        if child.getRole() == role:
            return child
        found = find(child, role)
        if found is not None:
            return found
    return None


def value_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return None
    return {"value": value.currentValue, "minimum": value.minimumValue, "maximum": value.maximumValue}


def display():
    window = main_window()
    dial = find(window, pyatspi.ROLE_DIAL) if window is not None else None
    if dial is None:
        return {"found": False}
    reading = {"found": True, "role": dial.getRoleName(), "name": dial.name, "description": dial.description,
               "readOnly": states_of(dial).contains(pyatspi.STATE_READ_ONLY)}
    reading.update(value_of(dial) or {})
    return reading


def window_reading():
    window = main_window()
    if window is None:
        return {"found": False}
    return {"found": True, "role": window.getRoleName(), "name": window.name}


STATES_SHOWN = [(pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_READ_ONLY, "read-only"),
                (pyatspi.STATE_CHECKED, "checked")]


def describe(node, depth, lines):
    states = states_of(node)
    line = "  " * depth + node.getRoleName()
    if node.name:
        line += ' "%s"' % node.name
    value = value_of(node)
    if value is not None:
        line += " = %.4f (%g .. %g)" % (value["value"], value["minimum"], value["maximum"])
    marks = [text for state, text in STATES_SHOWN if states.contains(state)]
    if node.getRole() == pyatspi.ROLE_DIALOG and states.contains(pyatspi.STATE_ACTIVE):
        marks.insert(0, "active")
    if not states.contains(pyatspi.STATE_SHOWING):
        marks.append("not showing")
    if marks:
        line += " [" + ", ".join(marks) + "]"
    lines.append(line)
    if node.description:
        lines.append("  " * (depth + 2) + '"%s"' % node.description)
    # A popup that does not show is filled in only when it opens.
    if node.getRole() == pyatspi.ROLE_POPUP_MENU and not states.contains(pyatspi.STATE_SHOWING):
        return
    for child in children(node):
        describe(child, depth + 1, lines)


def tree():
    app = program()
    if app is None:
        return {"tree": ""}
    lines = []
    describe(app, 0, lines)
    return {"tree": "\n".join(lines)}


def all_nodes(node):
    for child in children(node):
        yield child
        yield from all_nodes(child)


def popups():
    shown = []
    for window in windows():
        for node in [window] + list(all_nodes(window)):
            if node.getRole() == pyatspi.ROLE_POPUP_MENU and showing(node):
                shown.append({"items": [item.name for item in children(node) if item.name]})
    return {"popups": shown}


def dialogs():
    shown = []
    for window in windows():
        if window.getRole() == pyatspi.ROLE_DIALOG and window.name != MAIN_WINDOW and showing(window):
            texts = [node.name for node in all_nodes(window) if node.getRole() == pyatspi.ROLE_LABEL]
            shown.append({"name": window.name, "texts": texts})
    return {"dialogs": shown}


KEPT_UP_TO_DATE = ["object:state-changed", "object:children-changed", "object:property-change:accessible-parent",
                   "object:property-change:accessible-role", "window:activate", "window:deactivate", "focus:"]

counts = {}
carried = []


def carried_text(data):
    """What an event carries, as a screen reader would speak it: a text, or a
    mark that it is none."""
    if isinstance(data, str):
        return data
    return "<not a text: %s>" % type(data).__name__


def on_event(event):
    kind = ANNOUNCEMENTS.get(event.type)
    try:
        if kind is None or event.source.getApplication().name != PROGRAM:
            return
        if event.source.getRole() != pyatspi.ROLE_DIAL:
            kind = "elsewhere"
    except Exception:  # an object that went away meanwhile
        return
    counts[kind] = counts.get(kind, 0) + 1
    if kind in ("name", "description"):
        carried.append({"kind": kind, "text": carried_text(event.any_data)})


def count_start():
    counts.clear()
    carried.clear()
    return {"counting": True}


def count_stop():
    return {"counts": dict(counts), "carried": list(carried)}


def focus():
    """The object of the program that has the keyboard, read afresh: the
    innermost focused one (a menu bar with the keyboard is focused, and so is
    its highlighted menu)."""
    found = {"role": "", "name": ""}
    for window in windows():
        for node in [window] + list(all_nodes(window)):
            node.clearCache()
            if states_of(node).contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_DIALOG:
                found = {"role": node.getRoleName(), "name": node.name}
    return found


COMMANDS = {
    "display": display,
    "window": window_reading,
    "tree": tree,
    "popups": popups,
    "dialogs": dialogs,
    "count-start": count_start,
    "count-stop": count_stop,
    "focus": focus,
}


def on_input(channel, condition):
    line = sys.stdin.readline()
    if not line or line.strip() == "quit":
        pyatspi.Registry.stop()
        return False
    command = COMMANDS.get(line.strip())
    if command is None:
        reply({"error": "unknown command " + line.strip()})
        return True
    try:
        reply(command())
    except Exception as error:  # a window that went away while it was read
        reply({"error": "%s: %s" % (type(error).__name__, error)})
    return True


# A screen reader listens for these as well; the library keeps what it has
# read (states, children, texts) up to date from them.
for event_type in ANNOUNCEMENTS:
    pyatspi.Registry.registerEventListener(on_event, event_type)
for event_type in KEPT_UP_TO_DATE:
    pyatspi.Registry.registerEventListener(lambda event: None, event_type)
GLib.io_add_watch(sys.stdin, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, on_input)
reply({"ready": True})
pyatspi.Registry.start()
