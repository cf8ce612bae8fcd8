# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Which objects say they have the focus over AT-SPI, at every step of a pass
played on the keyboard.

A magnifier and a screen reader that follow the focus read the state FOCUSED of
the objects. After each key of the pass (Tab into the base words and the word
list, a letter and Down in the list, Tab out of it, Space on "Чисти", Tab round
to the message box) this suite asks every object of the window for its state
over raw D-Bus (not a client's cache) and checks that exactly one control says
FOCUSED, the one the key led to; a list item says it only while its list has
the focus, and then only the current one (the list and its current item are one
focus: Qt tells a reader the item as the focus within the list).

Runs inside scripts/with-display with Debian's /usr/bin/python3 (pyatspi, Gio):

    focus_test.py PATH/TO/tamrelo
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_test  # noqa: E402  (the report, finding the program)
import hostile_client_test as hostile  # noqa: E402  (the accessibility bus)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from keep_keysym import keep_in_keymap  # noqa: E402  (a letter's key that is not lost)

ACCESSIBLE = "org.a11y.atspi.Accessible"
ROOT = "/org/a11y/atspi/accessible/root"
FOCUSED_BIT = 1 << int(pyatspi.STATE_FOCUSED)

# The pass: the key, then the control that has the focus and the list item
# that says FOCUSED with it (None: no item).
PASS = [
    (None, "Съобщения", None),
    ("Tab", "контракт", None),
    ("Tab", "Синоними", None),
    ("Cyrillic_ka", "Синоними", "конвенция"),
    ("Down", "Синоними", "мигновен"),
    ("Tab", "Чисти", None),
    ("space", "Чисти", None),
    ("Tab", "Провери", None),
    ("Tab", "Съобщения", None),
    ("Tab", "контракт", None),
    ("Tab", "Синоними", "абсолвент"),  # "Чисти" made the first synonym current
    ("Down", "Синоними", "адаптация"),
    ("shift+Tab", "контракт", None),
]


def bus_name_of(bus, pid, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        names = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "ListNames", None, None, Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        for name in names:
            if not name.startswith(":"):
                continue
            try:
                owner = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), None,
                                      Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
            except GLib.Error:  # a client that left meanwhile
                continue
            if owner == pid:
                return name
        time.sleep(0.05)
    return None


def focused_objects(bus, name):
    """(role, name) of every object of the program that says FOCUSED."""
    def call(path, member, signature=None, arguments=None):
        parameters = GLib.Variant(signature, arguments) if signature else None
        return bus.call_sync(name, path, ACCESSIBLE, member, parameters, None, Gio.DBusCallFlags.NONE,
                             2000, None).unpack()

    focused, todo, seen = [], [ROOT], set()
    while todo:
        path = todo.pop()
        if path in seen or path.endswith("/null"):
            continue
        seen.add(path)
        states = call(path, "GetState")[0]
        if states and states[0] & FOCUSED_BIT:
            label = bus.call_sync(name, path, "org.freedesktop.DBus.Properties", "Get",
                                  GLib.Variant("(ss)", (ACCESSIBLE, "Name")), None, Gio.DBusCallFlags.NONE,
                                  2000, None).unpack()[0]
            focused.append((call(path, "GetRole")[0], label))
        todo.extend(child_path for _, child_path in call(path, "GetChildren")[0])
    return sorted(focused)


def focus_now(bus, name, expected):
    """The focused objects once they are `expected`, or after a few seconds."""
    deadline = time.monotonic() + 5
    while True:
        found = focused_objects(bus, name)
        if found == expected or time.monotonic() > deadline:
            return found
        time.sleep(0.05)


def main():
    program = sys.argv[1]
    report = atspi_test.Report()
    for key, _, _ in PASS:
        if key:
            keep_in_keymap(key.split("+")[-1])
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], env=env, stderr=subprocess.PIPE)
    try:
        app = atspi_test.find_application(process.pid)
        bus = hostile.accessibility_bus()
        name = bus_name_of(bus, process.pid)
        if not report.check("the program shows up on the accessibility bus", (app is not None, name is not None),
                            (True, True)):
            return report.finish()
        # By the roles' numbers: AT-SPI's names of them differ between its versions.
        roles = {n.name: int(n.getRole()) for n in atspi_test.descendants(app)}
        wid = None
        deadline = time.monotonic() + 15
        while wid is None and time.monotonic() < deadline:
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "^tamrelo$"],
                                 capture_output=True, text=True).stdout.split()
            wid = ids[0] if ids else None
        subprocess.run(["xdotool", "windowactivate", "--sync", wid], check=False)
        # The keys go where the window manager puts the keyboard, as a pupil's
        # do: to the program once its window is the active one.
        frame = next(child for child in app if child.getRole() == pyatspi.ROLE_FRAME)
        if not report.check("the window is the active one",
                            atspi_test.eventually(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE),
                                                  True, 15), True):
            return report.finish()
        for step, (key, control, item) in enumerate(PASS):
            if key:
                subprocess.run(["xdotool", "key", key], check=True)
            expected = sorted([(roles[control], control)] + ([(roles[item], item)] if item else []))
            report.check(f"step {step} ({key or 'start'}): only '{control}'"
                         + (f" and its current item '{item}'" if item else "") + " say FOCUSED",
                         focus_now(bus, name, expected), expected)
    except Exception as error:  # a broken tree fails the run with its reason
        report.check(f"the accessibility tree answers ({type(error).__name__}: {error})", False, True)
    finally:
        atspi_test.end_program(process)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
