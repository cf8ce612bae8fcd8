# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a hostile client of the accessibility bus can do to the program: nothing.

Any client on a pupil's desktop (a screen reader, a magnifier, an on-screen
keyboard, an inspector) reaches every accessible object of the window. This suite
is such a client, speaking raw D-Bus so that it can send calls of any shape. It
walks every object of the window, reads the interfaces, methods and properties
each one lists from its introspection, and calls them with no arguments, one too
few, one too many, the wrong types, and the bounds 0, -1, the object's own count,
count + 1, 2147483647, -2147483648 and 10**7. Then:

- every call is answered, with a reply or a D-Bus error, within 1 s; a call of
  the wrong shape, or to an interface the object does not list, is refused;
- after every batch the window still answers and the program is alive;
- the program's peak memory (VmHWM) stays under 100 MB throughout;
- the calls known to have crashed, frozen or bloated the program are rows of
  their own, and the extents of text ranges are checked against the characters';
- at the end a relation, "Провери" and "Чисти" still play as the rules say.

A row on which the program crashes, freezes or grows past the bound fails with
what happened, and the program is started afresh for the next one, so one run
shows every failing row.

Runs inside scripts/with-display with Debian's /usr/bin/python3 (pyatspi, Gio):

    hostile_client_test.py PATH/TO/tamrelo
"""

import math
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import xml.etree.ElementTree as ElementTree

import pyatspi
from gi.repository import Gio, GLib

# The suite shares atspi_test's code; Python must not write its compiled copy
# into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_test  # noqa: E402  (the window's controls and the play-through)

ATSPI = "org.a11y.atspi."
ACCESSIBLE = ATSPI + "Accessible"
ACTION = ATSPI + "Action"
APPLICATION = ATSPI + "Application"
COMPONENT = ATSPI + "Component"
EDITABLE_TEXT = ATSPI + "EditableText"
TABLE = ATSPI + "Table"
TEXT = ATSPI + "Text"
VALUE = ATSPI + "Value"
PROPERTIES = "org.freedesktop.DBus.Properties"
# Standard interfaces that the D-Bus libraries (libdbus, QtDBus) may answer before
# the program sees the call: of these only an answer is asked, whatever the shape.
LIBRARY_INTERFACES = {"org.freedesktop.DBus.Introspectable", "org.freedesktop.DBus.Peer"}

ROOT = "/org/a11y/atspi/accessible/root"
REPLY_MS = 1000
PEAK_LIMIT_KB = 100 * 1024
# What answering a refused call may add to the peak: pages of code run for the
# first time, never a string of the client's length.
GROWTH_LIMIT_KB = 4 * 1024

INT_MIN, INT_MAX = -2147483648, 2147483647
# AT-SPI's coordinate types and text boundaries.
SCREEN, WINDOW, PARENT = 0, 1, 2
COORDINATES = {SCREEN: "screen", WINDOW: "window", PARENT: "parent"}
BOUNDARIES = ["character", "word start", "word end", "sentence start", "sentence end",
              "line start", "line end"]
NO_EXTENTS = (-1, -1, 0, 0)

# Calls that act: never made within the object's range in the battery, so that the
# battery cannot play the exercise. (Selecting a synonym is what a pupil may do.)
ACTING = {(ACTION, "DoAction")}

REPLY, ERROR, UNANSWERED, BROKEN = "reply", "error", "unanswered", "broken"


class Answer:
    """What one call got: a reply, a D-Bus error, no answer within 1 s while the
    window still answers, or a broken program (what happened in `detail`)."""

    def __init__(self, kind, value=None, signature="", error="", detail="", raw=None):
        self.kind = kind
        self.value = value
        self.raw = raw
        self.signature = signature
        self.error = error
        self.detail = detail

    def __str__(self):
        if self.kind == REPLY:
            text = repr(self.value)
            return f"replied {text[:160] + '…' if len(text) > 160 else text}"
        if self.kind == ERROR:
            return f"error {self.error}"
        return self.detail


def peak_kb(pid):
    """The process's peak resident size in kB (VmHWM), or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


class Interface:
    def __init__(self, element):
        self.name = element.get("name")
        # The in-arguments of each method, as (type, name).
        self.methods = {
            method.get("name"): [(arg.get("type"), arg.get("name") or "")
                                 for arg in method.findall("arg") if arg.get("direction", "in") == "in"]
            for method in element.findall("method")}
        self.properties = {prop.get("name"): (prop.get("type"), prop.get("access"))
                           for prop in element.findall("property")}


class Node:
    """One accessible object: where it stands (its indices from the application
    object down, the same in every start of the program), its path, role and what
    its introspection lists."""

    def __init__(self, place, path, role, interfaces):
        self.place = place
        self.path = path
        self.role = role
        self.interfaces = interfaces
        self.counts = {}

    def count(self, interface, argument=""):
        """The object's own count that an integer argument of `interface` ranges over."""
        if interface == TEXT:
            return self.counts.get("characters", 0)
        if interface == TABLE:
            rows, columns = self.counts.get("rows", 0), self.counts.get("columns", 0)
            if "row" in argument.lower():
                return rows
            if "column" in argument.lower():
                return columns
            return rows * columns
        if interface == ACTION:
            return self.counts.get("actions", 0)
        return self.counts.get("children", 0)

    def __str__(self):
        return f"{ROLE_NAMES.get(self.role, f'role {self.role}')} {self.path.rsplit('/', 1)[-1]}"


ROLE_NAMES = {int(pyatspi.ROLE_APPLICATION): "application", int(pyatspi.ROLE_FRAME): "frame",
              int(pyatspi.ROLE_LABEL): "label", int(pyatspi.ROLE_RADIO_BUTTON): "radio button",
              int(pyatspi.ROLE_LIST): "list", int(pyatspi.ROLE_LIST_ITEM): "list item",
              int(pyatspi.ROLE_PUSH_BUTTON): "push button", int(pyatspi.ROLE_TEXT): "text",
              int(pyatspi.ROLE_FILLER): "filler", int(pyatspi.ROLE_SCROLL_BAR): "scroll bar"}


class Program:
    """The program under test, started again whenever a call broke it."""

    # Qt serves the accessibility bus whether or not a screen reader said it runs.
    environment = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def __init__(self, executable, bus):
        self.executable = executable
        self.bus = bus
        self.log = tempfile.TemporaryFile()
        self.process = None
        self.name = None
        self.nodes = []
        self.nodes_before = []
        self.by_place = {}
        self.window = None
        self.starts = 0
        self.calls = 0
        self.highest_kb = 0
        self.stopped_at_kb = None
        threading.Thread(target=self._watch_memory, daemon=True).start()

    # -- starting and stopping

    def start(self):
        self.stop()
        self.nodes_before = self.nodes
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", **self.environment)
        self.stopped_at_kb = None
        self.process = subprocess.Popen([self.executable], env=env, stdout=self.log, stderr=self.log)
        self.starts += 1
        self.name = self._bus_name()
        self.nodes = self._tree()
        self.by_place = {node.place: node for node in self.nodes}
        self.window = self.find(pyatspi.ROLE_FRAME)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def alive(self):
        return self.process is not None and self.process.poll() is None

    def _watch_memory(self):
        # Polls the peak while calls run, so that a call allocating gigabytes is
        # stopped just past the bound instead of taking the machine's memory.
        while True:
            process = self.process
            if process is not None and process.returncode is None:
                kb = peak_kb(process.pid)
                if kb is not None:
                    self.highest_kb = max(self.highest_kb, kb)
                    if kb > PEAK_LIMIT_KB and self.stopped_at_kb is None:
                        self.stopped_at_kb = kb
                        try:
                            os.kill(process.pid, signal.SIGKILL)
                        except OSError:
                            pass
            time.sleep(0.005)

    def _bus(self, member, signature="", arguments=()):
        parameters = GLib.Variant(f"({signature})", tuple(arguments)) if signature else None
        return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  member, parameters, None, Gio.DBusCallFlags.NONE, REPLY_MS, None).unpack()

    def _bus_name(self, seconds=15.0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if not self.alive():
                raise RuntimeError(f"the program ended at start ({self.fate()})")
            for name in self._bus("ListNames")[0]:
                if not name.startswith(":"):
                    continue
                try:
                    if self._bus("GetConnectionUnixProcessID", "s", (name,))[0] == self.process.pid:
                        return name
                except GLib.Error:  # a client that left meanwhile
                    pass
            time.sleep(0.02)
        raise RuntimeError("the program did not join the accessibility bus")

    def _tree(self, seconds=15.0):
        """Every object of the program, once the window shows its word list."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            nodes = self._walk((), ROOT)
            if nodes is not None and any(n.role == int(pyatspi.ROLE_LIST) and n.counts.get("children") == 50
                                         for n in nodes) and any(n.role == int(pyatspi.ROLE_TEXT) for n in nodes):
                return nodes
            time.sleep(0.05)
        raise RuntimeError("the window's objects did not show on the accessibility bus")

    def _plain(self, path, interface, member, signature="", arguments=()):
        answer = self.call(path, interface, member, signature, arguments, restart=False)
        return answer.value if answer.kind == REPLY else None

    def _walk(self, place, path):
        xml = self._plain(path, "org.freedesktop.DBus.Introspectable", "Introspect")
        role = self._plain(path, ACCESSIBLE, "GetRole")
        children = self._plain(path, ACCESSIBLE, "GetChildren")
        if xml is None or role is None or children is None:
            return None
        root = ElementTree.fromstring(xml[0])
        interfaces = {e.get("name"): Interface(e) for e in root.findall("interface")}
        node = Node(place, path, role[0], interfaces)
        node.counts["children"] = len(children[0])
        for key, interface, prop in [("characters", TEXT, "CharacterCount"), ("rows", TABLE, "NRows"),
                                     ("columns", TABLE, "NColumns"), ("actions", ACTION, "NActions")]:
            if interface in interfaces:
                value = self._plain(path, PROPERTIES, "Get", "ss", (interface, prop))
                node.counts[key] = value[0] if value else 0
        nodes = [node]
        for index, (_, child) in enumerate(children[0]):
            below = self._walk(place + (index,), child)
            if below is None:
                return None
            nodes += below
        return nodes

    # -- finding objects

    def find(self, role, index=0):
        return [n for n in self.nodes if n.role == int(role)][index]

    def at(self, place):
        return self.by_place.get(place)

    # -- calls

    def call(self, path, interface, member, signature="", arguments=(), timeout=REPLY_MS, restart=True):
        """One call as any client may send it; the program is started afresh first
        if the previous call broke it."""
        if restart and not self.alive():
            self.start()
            path = self._same_path(path)
        self.calls += 1
        try:
            parameters = GLib.Variant(f"({signature})", tuple(arguments)) if signature else None
        except (TypeError, ValueError, OverflowError) as error:
            raise AssertionError(f"the suite built a bad call {member}({signature}) {arguments!r}: {error}")
        try:
            if interface is None:
                reply = self._bare_call(path, member, parameters, timeout)
            else:
                reply = self.bus.call_sync(self.name, path, interface, member, parameters, None,
                                           Gio.DBusCallFlags.NO_AUTO_START, timeout, None)
            if reply is None:
                raise AssertionError(f"the suite built a bad call to {path}: {interface}.{member}")
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                return self._unanswered()
            name = Gio.DBusError.get_remote_error(error) or error.message
            if name in ("org.freedesktop.DBus.Error.NoReply", "org.freedesktop.DBus.Error.ServiceUnknown",
                        "org.freedesktop.DBus.Error.NameHasNoOwner") or not self.alive():
                return Answer(BROKEN, detail=self.fate(wait=True))
            return self._checked(Answer(ERROR, error=name))
        return self._checked(Answer(REPLY, value=reply.unpack(), signature=reply.get_type_string(), raw=reply))

    def _bare_call(self, path, member, parameters, timeout):
        """A call that names no interface (call_sync insists on one)."""
        message = Gio.DBusMessage.new_method_call(self.name, path, None, member)
        message.set_flags(Gio.DBusMessageFlags.NO_AUTO_START)
        if parameters is not None:
            message.set_body(parameters)
        reply, _ = self.bus.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE, timeout, None)
        reply.to_gerror()  # raises the error a reply of that type carries
        return reply.get_body() or GLib.Variant("()", ())

    def _same_path(self, path):
        """The path, in the program started afresh, of the object at `path` before."""
        for node in self.nodes_before:
            if node.path == path and self.at(node.place) is not None:
                return self.at(node.place).path
        return path

    def _checked(self, answer):
        if self.stopped_at_kb is not None or not self.alive():
            return Answer(BROKEN, detail=self.fate(wait=True))
        return answer

    def _unanswered(self):
        if self.stopped_at_kb is not None or not self.alive():
            return Answer(BROKEN, detail=self.fate(wait=True))
        if not self.window_answers():
            self.process.kill()
            self.process.wait()
            return Answer(BROKEN, detail="froze: no answer within 1 s, and the window answered nothing after it")
        return Answer(UNANSWERED, detail="no answer within 1 s")

    def window_answers(self):
        if self.window is None:  # still starting
            return self.alive()
        try:
            self.bus.call_sync(self.name, self.window.path, ACCESSIBLE, "GetRole", None, None,
                               Gio.DBusCallFlags.NO_AUTO_START, REPLY_MS, None)
            return True
        except GLib.Error:
            return False

    def fate(self, wait=False):
        """What became of a program that no longer answers."""
        if wait and self.process.poll() is None:
            try:
                self.process.wait(timeout=2)
            except subprocess.TimeoutExpired:
                pass
        if self.stopped_at_kb is not None:
            return f"peak memory {self.stopped_at_kb / 1024:.0f} MB, over the 100 MB bound (stopped there)"
        code = self.process.poll()
        if code is None:
            return "left the accessibility bus, still running"
        if code < 0:
            return f"crashed (signal {-code}, {signal.Signals(-code).name})"
        return f"ended with status {code}"

    def health(self):
        """None while the program is alive, its window answers within 1 s and its
        peak memory is under the bound; else what is wrong."""
        if self.stopped_at_kb is not None or not self.alive():
            return self.fate(wait=True)
        if not self.window_answers():
            if not self.alive():
                return self.fate(wait=True)
            self.process.kill()
            self.process.wait()
            return "the window no longer answers within 1 s"
        kb = peak_kb(self.process.pid)
        if kb is not None and kb > PEAK_LIMIT_KB:
            return f"peak memory {kb / 1024:.0f} MB, over the 100 MB bound"
        return None

    def restart_if_broken(self):
        if not self.alive():
            self.start()

    def peak(self):
        return peak_kb(self.process.pid) if self.alive() else None

    def text_of(self, node):
        value = self._plain(node.path, TEXT, "GetText", "ii", (0, -1))
        return value[0] if value else None

    def log_lines(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace").splitlines()


class Report(atspi_test.Report):
    def row(self, name, failure):
        """A row passes when nothing went wrong (failure is None)."""
        if failure is None:
            self.passed += 1
            print(f"PASS: {name}")
        else:
            self.failed += 1
            print(f"FAIL: {name}\n  " + str(failure).replace("\n", "\n  "))
        sys.stdout.flush()


class Tally:
    """One row over many calls. After `cap` calls that broke the program (each one
    a fresh start) the rest of the row's calls are left out."""

    def __init__(self, name, cap=2):
        self.name = name
        self.cap = cap
        self.calls = 0
        self.failures = []
        self.broke = 0
        self.left_out = 0

    def wants(self):
        if self.broke >= self.cap:
            self.left_out += 1
            return False
        return True

    def add(self, what, answer, failure):
        self.calls += 1
        if failure is not None:
            self.failures.append(f"{what}: {failure}")
            if answer is not None and answer.kind in (BROKEN, UNANSWERED):
                self.broke += 1

    def close(self, report):
        if self.calls == 0 and self.left_out == 0:
            return  # nothing of the kind to call
        if not self.failures:
            report.row(f"{self.name} ({self.calls} calls)", None)
            return
        shown = self.failures[:4]
        more = len(self.failures) - len(shown)
        lines = shown + ([f"… and {more} more of {self.calls} calls"] if more else [])
        if self.left_out:
            lines.append(f"{self.left_out} further calls left out after {self.broke} broke the program")
        report.row(self.name, "\n".join(lines))


# -- what a call must get

def refused(answer):
    return None if answer.kind == ERROR else f"expected a D-Bus error, {answer}"


def answered(answer):
    return None if answer.kind in (REPLY, ERROR) else str(answer)


def replied(answer, signature=None):
    if answer.kind != REPLY:
        return f"expected a reply, {answer}"
    if signature is not None and answer.signature != signature:
        return f"expected a reply of type {signature}, {answer} ({answer.signature})"
    return None


# -- the generic battery

def filler(kind, acting):
    # Arguments the battery leaves alone; an acting call's index is out of range.
    return {"i": INT_MAX if acting else 0, "u": 0, "s": "x", "b": False, "d": 0.0, "x": 0, "t": 0,
            "n": 0, "q": 0, "y": 0, "o": "/", "v": GLib.Variant("i", 0)}.get(kind)


def wrong(kind):
    """An argument of another type than `kind`."""
    return ("i", 7) if kind == "s" else ("s", "-1")


def bounds(kind, count):
    if kind == "i":
        values = [0, -1, count, count + 1, INT_MAX, INT_MIN, 10 ** 7]
    elif kind == "u":
        values = [0, count, count + 1, INT_MAX, 4294967295, 10 ** 7]
    elif kind == "d":
        values = [0.0, -1.0, 1e300, -math.inf, math.nan]
    else:
        return []
    return list(dict.fromkeys(values))


def shapes(node, interface, member, arguments):
    """The battery's calls of one method: (what, signature, values, expectation,
    of the listed shape)."""
    acting = (interface, member) in ACTING
    types = [kind for kind, _ in arguments]
    values = [filler(kind, acting) for kind in types]
    if None in values:
        return []
    signature = "".join(types)
    library = interface in LIBRARY_INTERFACES
    bad = answered if library else refused
    calls = []
    if types:
        calls.append(("no arguments", "", (), bad, False))
    if len(types) > 1:
        calls.append(("one argument too few", signature[:-1], values[:-1], bad, False))
    calls.append(("one argument too many", signature + "i", values + [0], bad, False))
    for position, kind in enumerate(types):
        other, value = wrong(kind)
        calls.append((f"{arguments[position][1] or position} of type {other}",
                      signature[:position] + other + signature[position + 1:],
                      values[:position] + [value] + values[position + 1:], bad, False))
    if interface == PROPERTIES:
        return calls  # its calls of the right shape are the properties' own rows
    if not types:
        calls.append(("as listed", "", (), answered, True))
    for position, (kind, name) in enumerate(arguments):
        count = node.count(interface, name)
        for value in bounds(kind, count):
            if acting and 0 <= value < max(count, 1):
                continue
            shown = "nan" if isinstance(value, float) and math.isnan(value) else value
            calls.append((f"{name or position}={shown}", signature,
                          values[:position] + [value] + values[position + 1:], answered, True))
    return calls


def describe(member, signature, values):
    shown = ", ".join("…" if isinstance(v, GLib.Variant) else repr(v) for v in values)
    return f"{member}({shown}) [{signature}]"


def generic_battery(report, program):
    """Every method of every interface each object lists, in every shape."""
    tallies = {}
    health = Tally("the window answers after each object's calls of each interface")
    places = [node.place for node in program.nodes]
    for place in places:
        for interface_name in list(program.at(place).interfaces):
            node = program.at(place)
            interface = node.interfaces[interface_name]
            for member, arguments in interface.methods.items():
                for what, signature, values, expect, listed in shapes(node, interface_name, member, arguments):
                    if listed:
                        tally = tallies.setdefault((interface_name, member, True), Tally(
                            f"{interface_name}.{member}" + ("()" if not arguments else " at the bounds") +
                            " on every object listing it: answered within 1 s"))
                    else:
                        tally = tallies.setdefault((interface_name, member, False), Tally(
                            f"{interface_name}.{member} of a wrong shape on every object listing it: " +
                            ("answered within 1 s" if interface_name in LIBRARY_INTERFACES else "refused")))
                    if not tally.wants():
                        continue
                    node = program.at(place)
                    answer = program.call(node.path, interface_name, member, signature, values)
                    tally.add(f"{node}: {what}: {describe(member, signature, values)}", answer, expect(answer))
                    program.restart_if_broken()
            problem = program.health()
            health.add(f"{program.at(place) or place}: {interface_name}", None, problem)
            program.restart_if_broken()
    for tally in tallies.values():
        tally.close(report)
    health.close(report)


# -- interfaces an object does not list

def unlisted_battery(report, program):
    """Calls, of the right shape, to interfaces that some object lists and this one
    does not, and to interfaces and methods no object has: every one refused."""
    listed = {}
    for node in program.nodes:
        for name, interface in node.interfaces.items():
            if name.startswith(ATSPI):
                listed.setdefault(name, interface)
    tallies = {}
    for place in [node.place for node in program.nodes]:
        for name, interface in listed.items():
            if name in program.at(place).interfaces:
                continue
            tally = tallies.setdefault(name, Tally(f"calls to {name} on objects that do not list it are refused"))
            for member, arguments in interface.methods.items():
                types = [kind for kind, _ in arguments]
                values = [filler(kind, True) for kind in types]
                if None in values or not tally.wants():
                    continue
                node = program.at(place)
                answer = program.call(node.path, name, member, "".join(types), values)
                tally.add(f"{node}: {describe(member, ''.join(types), values)}", answer, refused(answer))
                program.restart_if_broken()
            for prop in interface.properties:
                if not tally.wants():
                    continue
                node = program.at(place)
                answer = program.call(node.path, PROPERTIES, "Get", "ss", (name, prop))
                tally.add(f"{node}: Properties.Get({name}, {prop})", answer, refused(answer))
                program.restart_if_broken()
    strangers = Tally("an interface, a method and an object that do not exist are refused")
    for place in [node.place for node in program.nodes]:
        for interface, member in [("org.example.NoSuchInterface", "GetRole"), (ACCESSIBLE, "NoSuchMethod")]:
            if strangers.wants():
                node = program.at(place)
                answer = program.call(node.path, interface, member)
                strangers.add(f"{node}: {interface}.{member}()", answer, refused(answer))
                program.restart_if_broken()
    for path in ["/org/a11y/atspi/accessible/12345", "/org/a11y/atspi/accessible/4294967296",
                 "/org/a11y/atspi/accessible/x", "/org/a11y/atspi/accessible/root/x", "/"]:
        answer = program.call(path, ACCESSIBLE, "GetRole")
        strangers.add(f"{path}: GetRole()", answer, refused(answer))
        program.restart_if_broken()
    # D-Bus lets a call leave out its interface; the member alone then picks the method.
    bare = Tally("calls that name no interface are answered within 1 s")
    for place in [node.place for node in program.nodes]:
        for member, signature, values in [("GetRole", "", ()), ("GetChildAtIndex", "i", (0,)),
                                          ("Get", "ss", (ACCESSIBLE, "Name")), ("GetAll", "s", (ACCESSIBLE,)),
                                          ("DoAction", "i", (INT_MAX,)), ("Introspect", "", ())]:
            if bare.wants():
                node = program.at(place)
                answer = program.call(node.path, None, member, signature, values)
                bare.add(f"{node}: {describe(member, signature, values)}", answer, answered(answer))
                program.restart_if_broken()
    for tally in tallies.values():
        tally.close(report)
    strangers.close(report)
    bare.close(report)


# -- properties

def properties_battery(report, program):
    """Get, GetAll and Set of every interface each object lists."""
    tallies = {}

    def tally(kind, interface, name):
        return tallies.setdefault((kind, interface), Tally(name))

    for place in [node.place for node in program.nodes]:
        for name, interface in list(program.at(place).interfaces.items()):
            if not name.startswith(ATSPI):
                continue
            getall = tally("getall", name, f"Properties.GetAll({name}) lists every property, as Get reads it")
            get = tally("get", name, f"Properties.Get({name}, …) reads every property, of its listed type")
            sets = tally("set", name, f"Properties.Set({name}, …) of a read-only property is refused")
            writes = tally("write", name, f"Properties.Set({name}, …) of a writable property to its value is answered")
            unknown = tally("unknown", name, f"Properties.Get({name}, an unknown property) is refused")
            values = {}
            for prop, (kind, access) in interface.properties.items():
                if not get.wants():
                    continue
                node = program.at(place)
                answer = program.call(node.path, PROPERTIES, "Get", "ss", (name, prop))
                failure = replied(answer, "(v)")
                if failure is None:
                    values[prop] = answer.value[0]
                    carried = answer.raw.get_child_value(0).get_variant().get_type_string()
                    if carried != kind:
                        failure = f"a value of type {carried}, listed as {kind}"
                get.add(f"{node}: Get({name}, {prop})", answer, failure)
                program.restart_if_broken()
            if getall.wants():
                node = program.at(place)
                answer = program.call(node.path, PROPERTIES, "GetAll", "s", (name,))
                failure = replied(answer, "(a{sv})")
                if failure is None:
                    got = answer.value[0]
                    if sorted(got) != sorted(interface.properties):
                        failure = (f"lists {sorted(got)}, the introspection {sorted(interface.properties)}")
                    else:
                        differ = {p: (got[p], values[p]) for p in values if got[p] != values[p]}
                        if differ:
                            failure = f"differs from Get (GetAll, Get): {differ}"
                getall.add(f"{node}: GetAll({name})", answer, failure)
                program.restart_if_broken()
            for prop, (kind, access) in interface.properties.items():
                # Application.Id is a row of its own.
                row = writes if access == "readwrite" else sets
                if prop not in values or (name, prop) == (APPLICATION, "Id") or not row.wants():
                    continue
                node = program.at(place)
                answer = program.call(node.path, PROPERTIES, "Set", "ssv", (name, prop, GLib.Variant(kind, values[prop])))
                row.add(f"{node}: Set({name}, {prop}, {values[prop]!r})", answer,
                        answered(answer) if row is writes else refused(answer))
                program.restart_if_broken()
            if unknown.wants():
                node = program.at(place)
                answer = program.call(node.path, PROPERTIES, "Get", "ss", (name, "NoSuchProperty"))
                unknown.add(f"{node}: Get({name}, NoSuchProperty)", answer, refused(answer))
                program.restart_if_broken()
    for each in tallies.values():
        each.close(report)


# -- the message box's text, read at every offset

def text_sweep(report, program):
    """GetTextAtOffset, GetTextBeforeOffset and GetTextAfterOffset for every boundary
    type at every offset of the message box, -1 (the end, to AT-SPI) and the end
    itself included: each answers at once with a piece of the text, (text, start,
    end). An offset past the end may be refused instead."""
    box = program.find(pyatspi.ROLE_TEXT)
    full = program.text_of(box)
    count = len(full)
    offsets = list(range(-1, count + 2)) + [INT_MAX, INT_MIN, 10 ** 7]
    for member in ["GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"]:
        for boundary, boundary_name in enumerate(BOUNDARIES):
            tally = Tally(f"{member}(offset, {boundary_name}) at every offset of the message box: "
                          f"a piece of its text from -1 to {count}, a piece or an error beyond", cap=1)
            for offset in offsets:
                if not tally.wants():
                    continue
                box = program.find(pyatspi.ROLE_TEXT)
                answer = program.call(box.path, TEXT, member, "iu", (offset, boundary))
                if answer.kind == ERROR and not -1 <= offset <= count:
                    failure = None
                else:
                    failure = replied(answer, "(sii)")
                if failure is None and answer.kind == REPLY:
                    text, start, end = answer.value
                    if 0 <= start <= end <= count:
                        if text != full[start:end]:
                            failure = f"({text!r}, {start}, {end}): not the text from {start} to {end}"
                        elif (member == "GetTextAtOffset" and boundary == 0 and 0 <= offset < count
                              and (start, end) != (offset, offset + 1)):
                            failure = f"({text!r}, {start}, {end}): not the character at {offset}"
                    elif text != "" or not -1 <= start <= end <= count:
                        # Qt's own answer for no piece there is ("", -1, 0) or ("", -1, -1).
                        failure = f"({text!r}, {start}, {end}): a range outside the text (0 to {count})"
                tally.add(f"{member}({offset}, {boundary})", answer, failure)
                program.restart_if_broken()
            tally.close(report)


# -- the extents of text ranges

def union(rects):
    """The bounding rectangle of (x, y, width, height) rectangles, leaving out null
    ones (no width and no height), as the program unites them."""
    rects = [r for r in rects if not (r[2] == 0 and r[3] == 0)]
    if not rects:
        return (0, 0, 0, 0)
    left = min(r[0] for r in rects)
    top = min(r[1] for r in rects)
    right = max(r[0] + r[2] for r in rects)
    bottom = max(r[1] + r[3] for r in rects)
    return (left, top, right - left, bottom - top)


def range_extents(report, program):
    """GetRangeExtents on the message box is the union of GetCharacterExtents over
    the range, its end excluded, in each coordinate type; and the characters'
    extents in window and parent coordinates are their screen extents less the
    window's and the parent's screen position."""
    box = program.find(pyatspi.ROLE_TEXT)
    count = box.counts["characters"]
    characters = {}
    for coordinates in COORDINATES:
        extents = []
        for offset in range(count):
            answer = program.call(box.path, TEXT, "GetCharacterExtents", "iu", (offset, coordinates))
            if answer.kind != REPLY:
                report.row(f"GetCharacterExtents(offset, {COORDINATES[coordinates]}) answers at every offset",
                           f"at {offset}: {answer}")
                program.restart_if_broken()
                return
            extents.append(tuple(answer.value))
        characters[coordinates] = extents

    def origin(path):
        answer = program.call(path, COMPONENT, "GetExtents", "u", (SCREEN,))
        return answer.value[0][:2] if answer.kind == REPLY else None

    parent = program.call(box.path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Parent"))
    origins = {WINDOW: origin(program.window.path),
               PARENT: origin(parent.value[0][1]) if parent.kind == REPLY else None}
    for coordinates, (x, y) in [(c, o) for c, o in origins.items() if o is not None]:
        moved = [(r[0] - x, r[1] - y, r[2], r[3]) for r in characters[SCREEN]]
        wrong_at = [i for i in range(count) if characters[coordinates][i] != moved[i]]
        report.row(f"GetCharacterExtents in {COORDINATES[coordinates]} coordinates is the screen extents "
                   f"less the {'window' if coordinates == WINDOW else 'parent'}'s position ({x}, {y})",
                   None if not wrong_at else
                   f"differs at {len(wrong_at)} of {count} offsets, e.g. at {wrong_at[0]}: "
                   f"{characters[coordinates][wrong_at[0]]}, expected {moved[wrong_at[0]]}")
    if None in origins.values():
        report.row("the window's and the message box parent's extents answer", f"{origins}")
    ranges = [(0, 1), (0, 2), (3, 17), (75, 90), (80, 84), (0, count), (count - 10, count), (100, 100),
              (count, count + 5), (count - 3, count + 1000), (0, -1), (-5, 4), (12, 5), (count - 1, INT_MAX),
              (INT_MIN, 3)]
    for start, end in ranges:
        first = max(start, 0)
        last = count if end == -1 else min(end, count)
        for coordinates, name in COORDINATES.items():
            expected = NO_EXTENTS if last <= first else union(characters[coordinates][first:last])
            answer = program.call(box.path, TEXT, "GetRangeExtents", "iiu", (start, end, coordinates))
            failure = replied(answer, "(iiii)")
            if failure is None and tuple(answer.value) != expected:
                failure = f"{tuple(answer.value)}, the characters' union {expected}"
            report.row(f"GetRangeExtents({start}, {end}, {name}) is the union of its characters' extents", failure)
            program.restart_if_broken()


# -- the calls that broke the program, each a row of its own

EVERY = "every object"
COUNT = "the count"  # stands for the message box's character count


WHY = [
    # (row, object by role, interface, member, signature, arguments, expectation)
    ("GetRangeExtents(0, 2147483647) in its two-argument form on the message box is refused",
     pyatspi.ROLE_TEXT, TEXT, "GetRangeExtents", "ii", (0, INT_MAX), refused),
    ("GetRangeExtents(0, 2147483647, 0, 0) in a four-argument form on the message box is refused",
     pyatspi.ROLE_TEXT, TEXT, "GetRangeExtents", "iiuu", (0, INT_MAX, 0, 0), refused),
    ("GetTextAtOffset(-1, sentence start) on the message box answers (text, start, end)",
     pyatspi.ROLE_TEXT, TEXT, "GetTextAtOffset", "iu", (-1, 3), lambda a: replied(a, "(sii)")),
    ("GetTextAtOffset(-1, sentence end) on the message box answers (text, start, end)",
     pyatspi.ROLE_TEXT, TEXT, "GetTextAtOffset", "iu", (-1, 4), lambda a: replied(a, "(sii)")),
    ("GetTextAtOffset(count, sentence start) on the message box answers (text, start, end)",
     pyatspi.ROLE_TEXT, TEXT, "GetTextAtOffset", "iu", (COUNT, 3), lambda a: replied(a, "(sii)")),
    ("GetTextAtOffset(count, sentence end) on the message box answers (text, start, end)",
     pyatspi.ROLE_TEXT, TEXT, "GetTextAtOffset", "iu", (COUNT, 4), lambda a: replied(a, "(sii)")),
    ("Properties.GetAll(Accessible) on the window lists every property, as Get reads it",
     pyatspi.ROLE_FRAME, PROPERTIES, "GetAll", "s", (ACCESSIBLE,), "all properties"),
    ("Properties.GetAll(Accessible) on the message box lists every property, as Get reads it",
     pyatspi.ROLE_TEXT, PROPERTIES, "GetAll", "s", (ACCESSIBLE,), "all properties"),
    ("Properties.Get(Accessible) without the property's name is refused",
     pyatspi.ROLE_FRAME, PROPERTIES, "Get", "s", (ACCESSIBLE,), refused),
    ("Properties.Get() without arguments is refused",
     pyatspi.ROLE_FRAME, PROPERTIES, "Get", "", (), refused),
    ("Properties.GetAll() without the interface is refused",
     pyatspi.ROLE_FRAME, PROPERTIES, "GetAll", "", (), refused),
    ("Properties.Set(Accessible, Name) without the value is refused",
     pyatspi.ROLE_FRAME, PROPERTIES, "Set", "ss", (ACCESSIBLE, "Name"), refused),
    ("Properties.Set(Accessible) with the interface alone is refused",
     pyatspi.ROLE_FRAME, PROPERTIES, "Set", "s", (ACCESSIBLE,), refused),
    ("Accessible.GetChildAtIndex() without the index is refused",
     pyatspi.ROLE_FRAME, ACCESSIBLE, "GetChildAtIndex", "", (), refused),
    ("Component.GetExtents() without the coordinate type is refused",
     pyatspi.ROLE_FRAME, COMPONENT, "GetExtents", "", (), refused),
    ("Action.GetName() without the index on a radio button is refused",
     pyatspi.ROLE_RADIO_BUTTON, ACTION, "GetName", "", (), refused),
    ("Text.GetText(0) without the end offset on the message box is refused",
     pyatspi.ROLE_TEXT, TEXT, "GetText", "i", (0,), refused),
    ("Value.SetCurrentValue() without the value on a scroll bar is refused",
     pyatspi.ROLE_SCROLL_BAR, VALUE, "SetCurrentValue", "", (), refused),
    ("Value.SetCurrentValue(0.0) as listed on a scroll bar is answered",
     pyatspi.ROLE_SCROLL_BAR, VALUE, "SetCurrentValue", "d", (0.0,), answered),
    ("Application.SetId() without the id is refused",
     pyatspi.ROLE_APPLICATION, APPLICATION, "SetId", "", (), refused),
    ("Table.IsSelected(50, 0) on the list: no such cell, answered",
     pyatspi.ROLE_LIST, TABLE, "IsSelected", "ii", (50, 0), "no cell"),
    ("Table.IsSelected(0, -1) on the list: no such cell, answered",
     pyatspi.ROLE_LIST, TABLE, "IsSelected", "ii", (0, -1), "no cell"),
    ("Table.GetColumnExtentAt(0, -1) on the list: no such cell, answered",
     pyatspi.ROLE_LIST, TABLE, "GetColumnExtentAt", "ii", (0, -1), "no cell"),
    ("Table.GetRowColumnExtentsAtIndex(-1) on the list: no such cell, answered",
     pyatspi.ROLE_LIST, TABLE, "GetRowColumnExtentsAtIndex", "i", (-1,), "no cell"),
    ("Properties.Get(Table, NRows) on a list item is refused",
     pyatspi.ROLE_LIST_ITEM, PROPERTIES, "Get", "ss", (TABLE, "NRows"), refused),
    ("Table.GetRowHeader(0) on a list item is refused",
     pyatspi.ROLE_LIST_ITEM, TABLE, "GetRowHeader", "i", (0,), refused),
    ("Table.GetCaption() on a list item is refused",
     pyatspi.ROLE_LIST_ITEM, TABLE, "GetCaption", "", (), refused),
    ("EditableText.InsertText(2147483647, 'x', 1) on every object is refused, allocates and changes nothing",
     EVERY, EDITABLE_TEXT, "InsertText", "isi", (INT_MAX, "x", 1), "unchanged"),
    ("EditableText.InsertText(0, 'x', 2147483647) on every object is refused, allocates and changes nothing",
     EVERY, EDITABLE_TEXT, "InsertText", "isi", (0, "x", INT_MAX), "unchanged"),
    ("EditableText.SetTextContents('x') on the message box is refused and changes nothing",
     pyatspi.ROLE_TEXT, EDITABLE_TEXT, "SetTextContents", "s", ("x",), "unchanged"),
    ("EditableText.InsertText(0, 'x', 1) on the message box is refused and changes nothing",
     pyatspi.ROLE_TEXT, EDITABLE_TEXT, "InsertText", "isi", (0, "x", 1), "unchanged"),
    ("EditableText.DeleteText(0, 5) on the message box is refused and changes nothing",
     pyatspi.ROLE_TEXT, EDITABLE_TEXT, "DeleteText", "ii", (0, 5), "unchanged"),
    ("EditableText.CutText(0, 5) on the message box is refused and changes nothing",
     pyatspi.ROLE_TEXT, EDITABLE_TEXT, "CutText", "ii", (0, 5), "unchanged"),
    ("EditableText.PasteText(0) on the message box is refused and changes nothing",
     pyatspi.ROLE_TEXT, EDITABLE_TEXT, "PasteText", "i", (0,), "unchanged"),
    ("Text.GetBoundedRanges(0, 0, 100, 100, screen, min, min) on the message box is refused at once",
     pyatspi.ROLE_TEXT, TEXT, "GetBoundedRanges", "iiiiuuu", (0, 0, 100, 100, 0, 0, 0), refused),
    ("Application.SetId(5) is refused at once",
     pyatspi.ROLE_APPLICATION, APPLICATION, "SetId", "i", (5,), refused),
    # The registry daemon itself sets every application's Id so on registering it:
    # answered, not refused.
    ("Properties.Set(Application, Id, 5) is answered at once",
     pyatspi.ROLE_APPLICATION, PROPERTIES, "Set", "ssv", (APPLICATION, "Id", GLib.Variant("i", 5)), answered),
    ("Properties.Set(Application, Id, 'x') with a value of the wrong type is refused",
     pyatspi.ROLE_APPLICATION, PROPERTIES, "Set", "ssv", (APPLICATION, "Id", GLib.Variant("s", "x")), refused),
]


def all_properties(program, node, interface, answer):
    failure = replied(answer, "(a{sv})")
    if failure is not None:
        return failure
    listed = sorted(node.interfaces[interface].properties)
    got = answer.value[0]
    if sorted(got) != listed:
        return f"lists {sorted(got)}, the introspection {listed}"
    for prop in listed:
        one = program.call(node.path, PROPERTIES, "Get", "ss", (interface, prop))
        if one.kind != REPLY:
            return f"Get({interface}, {prop}) {one}"
        if one.value[0] != got[prop]:
            return f"{prop}: GetAll {got[prop]!r}, Get {one.value[0]!r}"
    return None


def no_cell(answer):
    """An error, or the answer AT-SPI gives for a cell that is not there."""
    if answer.kind == ERROR:
        return None
    if answer.kind != REPLY:
        return str(answer)
    first = answer.value[0]
    if first in (False, 0, -1):
        return None
    return f"expected an error or a reply saying there is no such cell, {answer}"


def why_rows(report, program):
    for name, role, interface, member, signature, arguments, expect in WHY:
        if role == EVERY:
            places = [node.place for node in program.nodes]
        else:
            places = [program.find(role).place]
        failures = []
        broke = 0
        for place in places:
            if broke >= 2:
                failures.append(f"left out on the {len(places) - places.index(place)} further objects")
                break
            node = program.at(place)
            box = program.find(pyatspi.ROLE_TEXT)
            values = tuple(box.counts["characters"] if a == COUNT else a for a in arguments)
            before = (program.text_of(box), program.text_of(node) if TEXT in node.interfaces else None,
                      program.peak())
            answer = program.call(node.path, interface, member, signature, values)
            if expect == "all properties":
                failure = all_properties(program, node, arguments[0], answer)
            elif expect == "no cell":
                failure = no_cell(answer)
            elif expect == "unchanged":
                failure = refused(answer)
                if answer.kind in (REPLY, ERROR):
                    after = (program.text_of(box), program.text_of(node) if TEXT in node.interfaces else None,
                             program.peak())
                    if after[:2] != before[:2]:
                        failure = (failure + "; " if failure else "") + "the text changed"
                    if None not in (before[2], after[2]) and after[2] - before[2] > GROWTH_LIMIT_KB:
                        failure = ((failure + "; " if failure else "") +
                                   f"peak memory grew by {(after[2] - before[2]) / 1024:.0f} MB")
            else:
                failure = expect(answer)
            if failure is None:
                failure = program.health()
            if failure is not None:
                failures.append(f"{node}: {describe(member, signature, values)}: {failure}"
                                if role == EVERY else f"{describe(member, signature, values)}: {failure}")
                if answer.kind in (BROKEN, UNANSWERED) or not program.alive():
                    broke += 1
            program.restart_if_broken()
        report.row(name, "\n".join(failures) if failures else None)


# -- what comes back, not only that something did

UNKNOWN_INTERFACE = "org.freedesktop.DBus.Error.UnknownInterface"
INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs"
NULL_OBJECT = "/org/a11y/atspi/null"


def error_named(name):
    def expect(answer):
        if answer.kind == ERROR and answer.error == name:
            return None
        return f"expected the error {name}, {answer}"
    return expect


def read_back(program, node, interface, prop, value):
    answer = program.call(node.path, PROPERTIES, "Get", "ss", (interface, prop))
    if answer.kind != REPLY:
        return f"Get({interface}, {prop}) after it: {answer}"
    if answer.value[0] != value:
        return f"Get({interface}, {prop}) after it reads {answer.value[0]!r}, not {value!r}"
    return None


def answer_rows(report, program):
    """Each a call whose answer is known: the right error name, the value read
    back after a Set, the selection counted after it is made, nothing written on
    stderr."""
    program.restart_if_broken()

    def row(name, check):
        lines_before = len(program.log_lines())
        failure = check()
        written = program.log_lines()[lines_before:]
        if failure is None and written:
            failure = f"{len(written)} lines on stderr, the first: {written[0][:160]}"
        report.row(name, failure or program.health())
        program.restart_if_broken()

    def box():
        return program.find(pyatspi.ROLE_TEXT)

    def selection():
        node = box()
        steps = [("SetSelection", "iii", (0, 0, 5), replied, None),
                 ("GetNSelections", "", (), replied, (1,)),
                 ("GetSelection", "i", (0,), replied, (0, 5)),
                 ("RemoveSelection", "i", (0,), replied, None),
                 ("GetNSelections", "", (), replied, (0,))]
        for member, signature, values, expect, value in steps:
            answer = program.call(node.path, TEXT, member, signature, values)
            failure = expect(answer)
            if failure is None and value is not None and tuple(answer.value) != value:
                failure = f"replied {answer.value!r}, not {value!r}"
            if failure is not None:
                return f"{describe(member, signature, values)}: {failure}"
        return None

    def application_id():
        node = program.find(pyatspi.ROLE_APPLICATION)
        answer = program.call(node.path, PROPERTIES, "Set", "ssv", (APPLICATION, "Id", GLib.Variant("i", 7)))
        return replied(answer) or read_back(program, node, APPLICATION, "Id", 7)

    def current_value():
        node = program.find(pyatspi.ROLE_SCROLL_BAR)
        get = program.call(node.path, PROPERTIES, "Get", "ss", (VALUE, "CurrentValue"))
        high = program.call(node.path, PROPERTIES, "Get", "ss", (VALUE, "MaximumValue"))
        if get.kind != REPLY or high.kind != REPLY:
            return f"the scroll bar's value: {get}, its maximum: {high}"
        before, target = get.value[0], (1.0 if high.value[0] >= 1 else 0.0)
        failures = []
        for member, signature, values in [("SetCurrentValue", "d", (target,)),
                                          (None, "ssv", (VALUE, "CurrentValue", GLib.Variant("d", before)))]:
            if member is None:
                answer = program.call(node.path, PROPERTIES, "Set", signature, values)
                expected = before
            else:
                answer = program.call(node.path, VALUE, member, signature, values)
                expected = target
            failure = replied(answer) or read_back(program, node, VALUE, "CurrentValue", expected)
            if failure is not None:
                failures.append(f"{describe(member or 'Set', signature, values)}: {failure}")
        return "; ".join(failures) or None

    def unlisted_interface():
        node = box()
        answers = [program.call(node.path, TABLE, "GetNRows"),
                   program.call(node.path, PROPERTIES, "Get", "ss", (TABLE, "NRows"))]
        failures = [error_named(UNKNOWN_INTERFACE)(answer) for answer in answers]
        return "; ".join(f for f in failures if f) or None

    def action_past_last():
        node = program.find(pyatspi.ROLE_PUSH_BUTTON)
        count = node.counts.get("actions", 0)
        failures = [error_named(INVALID_ARGS)(program.call(node.path, ACTION, member, "i", (count,)))
                    for member in ("GetName", "GetDescription", "GetKeyBinding", "DoAction")]
        return "; ".join(f for f in failures if f) or None

    def child_at_count():
        failures = []
        for node in [program.window, program.find(pyatspi.ROLE_LIST)]:
            count = node.counts.get("children", 0)
            answer = program.call(node.path, ACCESSIBLE, "GetChildAtIndex", "i", (count,))
            failure = replied(answer, "((so))")
            if failure is None and answer.value[0][1] != NULL_OBJECT:
                failure = f"replied {answer.value[0]!r}, not the null object"
            if failure is not None:
                failures.append(f"{node}: GetChildAtIndex({count}): {failure}")
        return "; ".join(failures) or None

    row("Text.SetSelection(0, 0, 5) on the message box selects five characters: GetNSelections 1, "
        "GetSelection(0) (0, 5), and RemoveSelection(0) takes it away again", selection)
    row("Properties.Set(Application, Id, 7) is answered and Get reads 7 back", application_id)
    row("Value.SetCurrentValue and Properties.Set(Value, CurrentValue) on a scroll bar are answered and "
        "Get reads each value back", current_value)
    row("a Table call and Properties.Get of Table on the message box, which does not list it, are refused "
        "as UnknownInterface", unlisted_interface)
    row("every Action call on a push button with the index of its action count is refused as InvalidArgs",
        action_past_last)
    row("GetChildAtIndex(the child count) on the frame and the list answers the null object", child_at_count)


# -- the exercise, played after all that

def play_after(report, program, heard):
    """The exercise as the calls left it, then played through by AT-SPI actions."""
    app = atspi_test.find_application(program.process.pid)
    w = atspi_test.Window(app) if app is not None else None
    if w is None or w.window is None or len(w.lists) != 1:
        report.row("the program's window is on the accessibility bus for the play", "not found")
        return
    state = (w.message(), w.checked_radios(), w.items())
    expected = (atspi_test.TASK_TEXT, [], atspi_test.SYNONYMS)
    report.row("the calls left the exercise as it was: the task text, no radio button checked, fifty synonyms",
               None if state == expected else f"found {state!r}")
    if state != expected:
        # The play shows the rules on an untouched exercise.
        program.start()
        app = atspi_test.find_application(program.process.pid)
        w = atspi_test.Window(app)
    atspi_test.play(report, w, heard)


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


def main():
    report = Report()
    began = time.monotonic()
    heard = atspi_test.Notifications()
    program = Program(sys.argv[1], accessibility_bus())
    try:
        program.start()
        report.row(f"the program's {len(program.nodes)} accessible objects are found and introspected", None)
        why_rows(report, program)
        answer_rows(report, program)
        range_extents(report, program)
        text_sweep(report, program)
        properties_battery(report, program)
        unlisted_battery(report, program)
        generic_battery(report, program)
        program.restart_if_broken()
        play_after(report, program, heard)
        report.row(f"the program's peak memory stayed under 100 MB ({program.highest_kb / 1024:.0f} MB at most)",
                   None if program.highest_kb <= PEAK_LIMIT_KB and program.stopped_at_kb is None
                   else f"{program.highest_kb / 1024:.0f} MB")
    except Exception as error:  # a broken tree or harness fails the run with its reason
        report.row(f"the accessibility bus answers ({type(error).__name__}: {error})", "the run stopped here")
        traceback.print_exc()
    finally:
        program.stop()
        lines = program.log_lines()
        if lines:
            distinct = list(dict.fromkeys(lines))
            print(f"The program wrote {len(lines)} lines on stderr, {len(distinct)} distinct; the first:")
            for line in distinct[:12]:
                print(f"  {line[:200]}")
        print(f"{program.calls} calls, {program.starts} starts of the program, "
              f"{time.monotonic() - began:.0f} s")
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
