# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a client can do to the program below a single call: on the bus itself.

hostile_client_test sends calls of every shape and waits for each answer. This
suite is the rest of the accessibility bus: a client that registers thousands
of event listeners with the registry, one that sends thousands of calls without
waiting and leaves at once, one that calls objects that were never there, and a
process that plays the registry (answers a key with an empty reply, or stops
answering). Each row starts the program afresh and, while the client does its
worst, asks the window its role over and over: every answer must come within
1 s, the program must stay alive and under 100 MB of peak memory, and at the end
of the row the window must still take the pupil's keys.

Runs inside tests/accessibility/marked_session.sh with Debian's /usr/bin/python3:

    bus_client_test.py PATH/TO/tamrelo
"""

import os
import re
import subprocess
import sys
import threading
import time
import traceback

from gi.repository import Gio, GLib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hostile_client_test as hostile  # noqa: E402  (the program, its calls and its bounds)

ACCESSIBLE = hostile.ACCESSIBLE
ROOT_PATH = hostile.ROOT
TEXT = hostile.TEXT
REGISTRY = "org.a11y.atspi.Registry"
REGISTRY_PATH = "/org/a11y/atspi/registry"
CONTROLLER_PATH = "/org/a11y/atspi/registry/deviceeventcontroller"
LIVENESS_MS = 1000
# AT-SPI's state FOCUSED (AtspiStateType), a bit of GetState's first word.
FOCUSED = 12


class Liveness:
    """Asks the window its role again and again, each time as soon as the last
    answer came, and keeps the longest wait; a call unanswered for 1 s is a
    freeze."""

    def __init__(self, program):
        self.program = program
        self.longest = 0.0
        self.unanswered = 0
        self.asked = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._ask, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()

    def _ask(self):
        program = self.program
        while not self._stop.is_set() and program.alive():
            began = time.monotonic()
            try:
                program.bus.call_sync(program.name, program.window.path, ACCESSIBLE, "GetRole", None, None,
                                      Gio.DBusCallFlags.NO_AUTO_START, LIVENESS_MS, None)
            except GLib.Error:
                if program.alive():
                    self.unanswered += 1
            self.asked += 1
            self.longest = max(self.longest, time.monotonic() - began)
            time.sleep(0.01)

    def failure(self):
        if self.unanswered:
            return f"the window left {self.unanswered} of {self.asked} questions unanswered for 1 s"
        if self.longest > LIVENESS_MS / 1000:
            return f"the window took {self.longest:.2f} s to answer"
        return None


def verdict(program, liveness):
    """None if the program came through the row well; else what went wrong."""
    failure = liveness.failure() if liveness is not None else None
    return failure or program.health()


def focused_path(program):
    for node in program.nodes:
        answer = program.call(node.path, ACCESSIBLE, "GetState", restart=False)
        if answer.kind == hostile.REPLY and answer.value[0][0] & (1 << FOCUSED):
            return node.path
    return None


def window_takes_keys(program):
    """None if Tab pressed in the window moves the focus; else what happened."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.process.pid),
                    "windowactivate", "--sync"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=10)
    before = focused_path(program)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and program.alive():
        subprocess.run(["xdotool", "key", "Tab"], timeout=10)
        time.sleep(0.2)
        if not program.alive():
            break
        if focused_path(program) != before:
            return None
    if not program.alive():
        return program.fate(wait=True)
    return "Tab did not move the focus"


# -- a client of the registry

def register_event_signature(bus):
    """The in-arguments of the registry's RegisterEvent: the event alone, or in
    newer at-spi2-core also the properties a listener wants and its
    application's name."""
    xml = bus.call_sync(REGISTRY, REGISTRY_PATH, "org.freedesktop.DBus.Introspectable", "Introspect", None,
                        GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    for method in hostile.ElementTree.fromstring(xml).iter("method"):
        if method.get("name") == "RegisterEvent":
            return "".join(arg.get("type") for arg in method.findall("arg") if arg.get("direction", "in") == "in")
    raise RuntimeError("the registry has no RegisterEvent")


def listener_flood(report, program, count):
    """Registers `count` listeners with the registry from a client of its own."""
    program.start()
    client = hostile.accessibility_bus()
    signature = register_event_signature(client)
    # After the event: no properties, and the registry takes the caller's name.
    rest = {"s": (), "sas": ([],), "sass": ([], "")}.get(signature)
    if rest is None:
        raise RuntimeError(f"RegisterEvent takes ({signature}), which this suite does not know")
    with Liveness(program) as liveness:
        for index in range(count):
            arguments = (f"object:property-change:accessible-name{index}",) + rest
            client.call_sync(REGISTRY, REGISTRY_PATH, REGISTRY, "RegisterEvent",
                             GLib.Variant(f"({signature})", arguments), None, Gio.DBusCallFlags.NONE, 5000, None)
            if not program.alive():
                break
        # The signals of the last registrations reach the program after the calls.
        time.sleep(0.5)
    failure = verdict(program, liveness) or window_takes_keys(program)
    report.row(f"{count} event listeners registered with the registry: the window answers within 1 s "
               f"throughout (longest {liveness.longest:.2f} s) and takes keys", failure)
    client.close_sync(None)


def departed_flood(report, program, count):
    """`count` calls sent without waiting, then the client leaves."""
    program.start()
    box = program.find(hostile.pyatspi.ROLE_TEXT)
    client = hostile.accessibility_bus()
    for _ in range(count):
        message = Gio.DBusMessage.new_method_call(program.name, box.path, TEXT, "GetRangeExtents")
        message.set_body(GLib.Variant("(iiu)", (0, -1, 0)))
        message.set_flags(Gio.DBusMessageFlags.NO_AUTO_START)
        client.send_message(message, Gio.DBusSendMessageFlags.NONE)
    with Liveness(program) as liveness:
        client.flush_sync(None)
        client.close_sync(None)
        time.sleep(2)
    report.row(f"{count} Text.GetRangeExtents(0, -1, screen) sent at once by a client that then leaves: "
               f"the window answers within 1 s throughout (longest {liveness.longest:.2f} s)",
               verdict(program, liveness))


def unknown_objects(report, program, count):
    """Calls to ids Qt never gave: refused, and nothing on stderr."""
    program.start()
    before = len(program.log_lines())
    failures = []
    # Qt's ids start above 2³¹; below, and a last part that is no number, none.
    paths = [f"/org/a11y/atspi/accessible/{index + 1}" for index in range(count)] + [
        "/org/a11y/atspi/accessible/x", "/org/a11y/atspi/accessible/5/6", "/org/a11y/atspi/accessible"]
    for path in paths:
        answer = program.call(path, ACCESSIBLE, "GetRole", restart=False)
        if answer.kind != hostile.ERROR or answer.error != "org.freedesktop.DBus.Error.UnknownObject":
            failures.append(f"{path}: expected org.freedesktop.DBus.Error.UnknownObject, {answer}")
            break
        introspection = program.call(path, "org.freedesktop.DBus.Introspectable", "Introspect", restart=False)
        if hostile.answered(introspection) is not None:
            failures.append(f"{path}: Introspect {introspection}")
            break
    written = program.log_lines()[before:]
    if written:
        failures.append(f"{len(written)} lines on stderr, the first: {written[0][:160]}")
    report.row(f"{len(paths)} calls to objects Qt never gave are refused as UnknownObject and write nothing on stderr",
               "\n".join(failures) or program.health())


def deep_path(report, program, parts):
    """One call on a path of `parts` parts below the accessible objects' (two
    bytes each), within the largest message the program takes (a longer one is
    a huge message): refused, and the program's peak memory stays under the
    bound."""
    program.start()
    path = "/org/a11y/atspi/accessible/" + "/".join(["a"] * parts)
    client = hostile.accessibility_bus()
    message = Gio.DBusMessage.new_method_call(program.name, path, ACCESSIBLE, "GetRole")
    message.set_flags(Gio.DBusMessageFlags.NO_AUTO_START)
    with Liveness(program) as liveness:
        try:
            reply, _ = client.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE, 5000, None)
            failure = None if reply.get_message_type() == Gio.DBusMessageType.ERROR else "answered, not refused"
        except GLib.Error as error:
            failure = f"no answer: {error.message}"
    client.close_sync(None)
    report.row(f"a call on a path of {parts:,} parts below /org/a11y/atspi/accessible/ is refused, the window "
               f"answers within 1 s throughout (longest {liveness.longest:.2f} s) and the peak stays under 100 MB",
               failure or verdict(program, liveness))


def warning_kind(line):
    """A line without its numbers: "Unknown value 659" and "… 660" are one kind."""
    return re.sub(r"[0-9]+", "#", line)


def warnings_once(report, program, count):
    """Calls that Qt's bridge warns about on stderr, each `count` times with
    other numbers: each kind of warning is written once at most."""
    program.start()
    box = program.find(hostile.pyatspi.ROLE_TEXT)
    before = len(program.log_lines())
    calls = [(TEXT, "ScrollSubstringTo", "iiu", lambda i: (0, 1, i % 7)),
             (TEXT, "GetStringAtOffset", "iu", lambda i: (0, 5 + i)),
             (TEXT, "GetSelection", "i", lambda i: (i % 2,)),
             (ACCESSIBLE, "GetChildAtIndex", "i", lambda i: (i,))]
    made = 0
    for interface, member, signature, values in calls:
        if member not in box.interfaces.get(interface, hostile.Interface(hostile.ElementTree.Element("x"))).methods:
            continue
        for index in range(count):
            answer = program.call(box.path, interface, member, signature, values(index), restart=False)
            made += 1
            if answer.kind not in (hostile.REPLY, hostile.ERROR):
                break
    written = program.log_lines()[before:]
    kinds = {}
    for line in written:
        kinds[warning_kind(line)] = kinds.get(warning_kind(line), 0) + 1
    again = {kind: times for kind, times in kinds.items() if times > 1}
    failure = (f"{len(again)} kinds written more than once, e.g. {next(iter(again))[:120]!r} "
               f"{next(iter(again.values()))} times" if again else None)
    report.row(f"{made} calls that Qt's bridge warns about write each kind of warning on stderr once at most "
               f"({len(written)} lines, {len(kinds)} kinds)", failure or program.health())


# -- a bus that restarts

# What ends when the accessibility bus restarts: its daemon alone (its launcher
# then ends with it), or the launcher, the daemon and the registry at once.
BUS_PARTS = {"daemon": (b"accessibility.conf",),
             "launcher": (b"at-spi-bus-launcher", b"accessibility.conf", b"at-spi2-registryd")}

# A reader started after the restart, in a process of its own: libatspi finds
# the bus as at any start. Prints how long it looked until the program's
# application showed on the desktop with its window.
NEW_READER = """
import sys, time
import pyatspi
pid, began = int(sys.argv[1]), time.monotonic()
while time.monotonic() - began < 10:
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    for index in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == pid and any(
                    app.getChildAtIndex(i).getRole() == pyatspi.ROLE_FRAME for i in range(app.childCount)):
                print(f"{time.monotonic() - began:.2f}")
                sys.exit(0)
        except Exception:
            pass  # an application that left meanwhile
    time.sleep(0.05)
sys.exit(1)
"""


def bus_processes(parts=BUS_PARTS["launcher"]):
    """This session's processes of the accessibility bus that `parts` names by
    their command line (the launcher, its daemon and the registry unless told);
    those of other sessions are left out."""
    marker = f"TAMRELO_SESSION_RUN={os.environ.get('TAMRELO_SESSION_RUN', '')}".encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ, open(f"/proc/{entry}/cmdline", "rb") as cmd:
                mine, command = marker in environ.read().split(b"\0"), cmd.read()
        except OSError:
            continue
        if mine and any(part in command for part in parts):
            found.append(int(entry))
    return found


def end_bus(parts):
    """Ends the processes of the accessibility bus that `parts` names and waits
    until every process of that bus has gone: the launcher ends with its
    daemon, and until it has, it may take a client's question and leave it
    unanswered. A process still there after 5 s (a launcher that keeps its name)
    is left."""
    old = bus_processes()
    for pid in bus_processes(parts):
        os.kill(pid, 15)
    deadline = time.monotonic() + 5
    while any(os.path.exists(f"/proc/{pid}") for pid in old) and time.monotonic() < deadline:
        time.sleep(0.02)


def name_of(bus, pid, seconds):
    """The unique name of process `pid` on `bus`, or None if it does not come
    within `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for name in bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "ListNames", None, None, Gio.DBusCallFlags.NONE, 1000, None).unpack()[0]:
            try:
                if name.startswith(":") and bus.call_sync(
                        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                        "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), None,
                        Gio.DBusCallFlags.NONE, 1000, None).unpack()[0] == pid:
                    return name
            except GLib.Error:
                pass  # a client that left meanwhile
        time.sleep(0.02)
    return None


def restart_bus(parts):
    """Ends the accessibility bus (`parts`: its daemon, or its launcher with the
    daemon and the registry) and brings a new one up, as the next client does;
    gives a connection to the new bus."""
    end_bus(BUS_PARTS[parts])
    return hostile.accessibility_bus()  # the session bus starts a new one


class Rejoin:
    """Whether the program, gone from the accessibility bus at `up` (a
    restart, or a connection that libdbus closed), comes back to `bus`: within
    2 s, found by a reader started then within 2 s, its window answering there
    within 1 s and taking keys. `failure` says what went wrong, if anything."""

    def __init__(self, program, bus, up):
        self.joined = self.found = self.liveness = self.failure = None
        name = name_of(bus, program.process.pid, 5)
        self.joined = time.monotonic() - up
        program.bus = bus
        if name is None:
            self.failure = f"the program is not on the bus within 5 s ({program.fate() if not program.alive() else 'alive'})"
            return
        if self.joined > 2:
            self.failure = f"the program was on the bus again after {self.joined:.2f} s"
            return
        program.name = name
        with Liveness(program) as self.liveness:
            reader = subprocess.run(["/usr/bin/python3", "-c", NEW_READER, str(program.process.pid)],
                                    capture_output=True, text=True, timeout=30)
            if reader.returncode != 0:
                self.failure = "a reader started then does not find the window within 10 s" + (
                    f" ({reader.stderr.strip().splitlines()[-1]})" if reader.stderr.strip() else "")
                return
            self.found = float(reader.stdout.split()[-1])
            if self.found > 2:
                self.failure = f"a reader started then found the window after {self.found:.2f} s"
                return
            self.failure = window_takes_keys(program)

    def __str__(self):
        joined = f"{self.joined:.2f}" if self.joined is not None else "-"
        found = f"{self.found:.2f}" if self.found is not None else "-"
        return (f"the program is on the bus again within 2 s ({joined} s), a reader started then finds its window "
                f"within 2 s ({found} s)")


def restarted_bus(report, program, parts):
    """The accessibility bus ends and the next client brings a new one up: the
    program is on it within 2 s, a reader started then finds its window, the
    window answers there as on the first bus and takes keys."""
    program.start()
    with Liveness(program) as before:
        time.sleep(0.5)
    bus = restart_bus(parts)
    rejoin = Rejoin(program, bus, time.monotonic())
    report.row(f"the accessibility bus restarts ({parts} ended): {rejoin}, the window answers within 1 s before "
               "and after and takes keys", before.failure() or rejoin.failure or verdict(program, rejoin.liveness))


# Messages over the largest the program takes (4 MiB): (what, the path below
# the window's, or a path of its own, and the body).
HUGE_MESSAGES = [
    ("an array of 8,000,000 one-character strings (64 MB) to the window", None,
     lambda: GLib.Variant("(as)", (["x"] * 8_000_000,))),
    ("a 30 MB string to the window", None, lambda: GLib.Variant("(s)", ("x" * 30_000_000,))),
    ("a 64 MiB string to the window", None, lambda: GLib.Variant("(s)", ("x" * (64 << 20),))),
    ("a call on a path of 10,000,000 parts below /org/a11y/atspi/accessible/",
     "/org/a11y/atspi/accessible/" + "/".join(["a"] * 10_000_000), lambda: None),
    ("a call on a path of 10,000,000 parts below /x", "/x/" + "/".join(["a"] * 10_000_000), lambda: None),
]


def huge_message(report, program, what, path, body):
    """One message too large to unpack: libdbus closes the program's
    connection before reading it, and the program is on the bus again as after
    a restart; its peak memory stays under the bound."""
    program.start()
    client = hostile.accessibility_bus()
    message = Gio.DBusMessage.new_method_call(program.name, path or program.window.path, ACCESSIBLE, "GetRole")
    message.set_flags(Gio.DBusMessageFlags.NO_AUTO_START)
    content = body()
    if content is not None:
        message.set_body(content)
    try:
        client.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE, 10000, None)
    except GLib.Error:
        pass  # refused or left unanswered: what matters is the program
    client.close_sync(None)
    up = time.monotonic()
    # The connection closed: the answers that did not come meanwhile are the closing's.
    failure = program.health() if not program.alive() or program.stopped_at_kb is not None else None
    rejoin = Rejoin(program, program.bus, up) if failure is None else None
    report.row(f"{what}: {rejoin or 'the program on the bus again'}, the window answers within 1 s "
               "after and takes keys, and the peak stays under 100 MB",
               failure or rejoin.failure or verdict(program, rejoin.liveness))


def huge_messages_in_a_row(report, program, count):
    """`count` 30 MB strings, each to the program as it is on the bus again
    after the one before: the bus closes each new connection at once, and the
    program joins again after the last all the same (spaced by 1 s, no
    sooner), under the bound."""
    program.start()
    client = hostile.accessibility_bus()
    sent = 0
    for _ in range(count):
        name = name_of(client, program.process.pid, 5)
        if name is None:
            break
        message = Gio.DBusMessage.new_method_call(name, ROOT_PATH, ACCESSIBLE, "GetRole")
        message.set_flags(Gio.DBusMessageFlags.NO_AUTO_START)
        message.set_body(GLib.Variant("(s)", ("x" * 30_000_000,)))
        try:
            client.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE, 10000, None)
        except GLib.Error:
            pass  # refused or left unanswered: what matters is the program
        sent += 1
    client.close_sync(None)
    up = time.monotonic()
    failure = program.health() if not program.alive() or program.stopped_at_kb is not None else None
    if failure is None and sent < count:
        failure = f"the program was not on the bus again within 5 s after message {sent}"
    rejoin = Rejoin(program, program.bus, up) if failure is None else None
    report.row(f"{count} messages over the bound in a row ({sent} sent, each to the program on the bus again): "
               f"{rejoin or 'the program on the bus again'}, the window answers within 1 s after and takes keys, "
               "and the peak stays under 100 MB", failure or rejoin.failure or verdict(program, rejoin.liveness))


# -- a process that plays the registry

class FakeRegistry:
    """Owns the registry's name on the accessibility bus (the real registry
    ended first) and answers as `mode` says: "empty key reply" answers every key
    with a reply that holds nothing, "silent" answers what the program asks at
    start and then nothing."""

    INTROSPECTION = """
    <node>
      <interface name="org.a11y.atspi.Registry">
        <method name="GetRegisteredEvents"><arg direction="out" type="a(ss)"/></method>
        <signal name="EventListenerRegistered"><arg type="s"/><arg type="s"/></signal>
      </interface>
      <interface name="org.a11y.atspi.DeviceEventController">
        <method name="NotifyListenersSync"><arg direction="in" type="(uiiiisb)"/>
          <arg direction="out" type="b"/></method>
      </interface>
      <interface name="org.a11y.atspi.Socket">
        <method name="Embed"><arg direction="in" type="(so)"/><arg direction="out" type="(so)"/></method>
        <method name="Unembed"><arg direction="in" type="(so)"/></method>
      </interface>
    </node>"""

    def __init__(self, mode):
        self.mode = mode
        self.silent = False
        self.keys = 0
        self.ready = threading.Event()
        self.failure = None
        self._loop = None
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()
        self.ready.wait(20)
        if self.failure:
            raise RuntimeError(self.failure)

    def _serve(self):
        context = GLib.MainContext()
        context.push_thread_default()
        try:
            self.bus = hostile.accessibility_bus()
            self._take_name()
            info = Gio.DBusNodeInfo.new_for_xml(self.INTROSPECTION)
            for path in (REGISTRY_PATH, CONTROLLER_PATH, "/org/a11y/atspi/accessible/root"):
                for interface in info.interfaces:
                    self.bus.register_object(path, interface, self._call, None, None)
            self._loop = GLib.MainLoop(context)
        except Exception as error:  # the row fails with the reason
            self.failure = f"could not play the registry: {error}"
            self.ready.set()
            return
        self.ready.set()
        self._loop.run()

    def _take_name(self):
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            owner = None
            try:
                owner = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           "GetConnectionUnixProcessID", GLib.Variant("(s)", (REGISTRY,)), None,
                                           Gio.DBusCallFlags.NONE, 1000, None).unpack()[0]
            except GLib.Error:
                pass  # nobody owns it
            if owner is not None:
                os.kill(owner, 15)
            got = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "RequestName", GLib.Variant("(su)", (REGISTRY, 4)), None,
                                     Gio.DBusCallFlags.NONE, 1000, None).unpack()[0]
            if got == 1:
                return
            time.sleep(0.05)
        raise RuntimeError("the registry's name stayed taken")

    def _call(self, connection, sender, path, interface, member, parameters, invocation):
        if self.silent:
            return  # never answered
        if member == "GetRegisteredEvents":
            invocation.return_value(GLib.Variant("(a(ss))", ([(connection.get_unique_name(), "object:"),
                                                              (connection.get_unique_name(), "focus:")],)))
        elif member == "NotifyListenersSync":
            self.keys += 1
            if self.mode == "empty key reply":
                # A reply with no boolean in it (GDBus would refuse to send it
                # through the invocation).
                connection.send_message(invocation.get_message().new_method_reply(),
                                        Gio.DBusSendMessageFlags.NONE)
            else:
                invocation.return_value(GLib.Variant("(b)", (False,)))
        elif member == "Embed":
            invocation.return_value(GLib.Variant("((so))", ((connection.get_unique_name(),
                                                              "/org/a11y/atspi/accessible/root"),)))
        else:
            invocation.return_value(None)

    def registered(self, count):
        """Tells every application that `count` listeners came."""
        for _ in range(count):
            self.bus.emit_signal(None, REGISTRY_PATH, REGISTRY, "EventListenerRegistered",
                                 GLib.Variant("(ss)", (self.bus.get_unique_name(), "/x")))
        self.bus.flush_sync(None)

    def stop(self):
        if self._loop is not None:
            self._loop.quit()
        self._thread.join(5)
        try:
            self.bus.close_sync(None)
        except GLib.Error:
            pass


def empty_key_reply(report, program):
    registry = FakeRegistry("empty key reply")
    try:
        program.start()
        registry.registered(1)  # the program learns that someone listens
        failure = window_takes_keys(program)
        if failure is None and registry.keys == 0:
            failure = "no key reached the registry"
        report.row("the registry answers keys with an empty reply: the program lives on and the keys reach "
                   f"the window ({registry.keys} keys told)", failure or program.health())
    finally:
        program.stop()
        registry.stop()


def silent_registry(report, program, count):
    registry = FakeRegistry("silent")
    try:
        program.start()
        registry.registered(1)
        time.sleep(0.5)
        registry.silent = True
        with Liveness(program) as liveness:
            registry.registered(count)
            failure = window_takes_keys(program)
            time.sleep(1)
        report.row(f"the registry stops answering and says {count} listeners came: the window answers within "
                   f"1 s throughout (longest {liveness.longest:.2f} s) and takes keys",
                   failure or verdict(program, liveness))
    finally:
        program.stop()
        registry.stop()


class FakeStatusBus:
    """Owns org.a11y.Bus on the session bus (no launcher runs) with an
    accessibility bus of its own (at-spi's dbus-daemon, whose registry starts on
    demand), and answers the address and the status (org.a11y.Status) until
    told to be silent; then it answers nothing on the session bus. It tells the
    status changes a desktop tells (PropertiesChanged)."""

    CONFIG = "/usr/share/defaults/at-spi2/accessibility.conf"

    def __init__(self):
        self.silent = False
        self.enabled = True
        # The session's own launcher, its bus and the address it left on the
        # X screen go first.
        end_bus(BUS_PARTS["launcher"])
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], timeout=10)
        self.daemon = subprocess.Popen(["dbus-daemon", f"--config-file={self.CONFIG}", "--nofork",
                                        "--print-address"], stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
        self.address = self.daemon.stdout.readline().strip()
        self.session = Gio.DBusConnection.new_for_address_sync(
            Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, None),
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.session.add_filter(self._filter)
        got = self.session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "RequestName", GLib.Variant("(su)", ("org.a11y.Bus", 4)), None,
                                     Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        if got != 1:
            self.stop()
            raise RuntimeError("org.a11y.Bus is taken on the session bus")

    def bus(self):
        """A client's connection to the accessibility bus."""
        return Gio.DBusConnection.new_for_address_sync(
            self.address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

    def _filter(self, connection, message, incoming):
        if not incoming or message.get_message_type() != Gio.DBusMessageType.METHOD_CALL or \
                message.get_path() != "/org/a11y/bus":
            return message
        if self.silent:
            return None  # never answered
        member, body = message.get_member(), message.get_body()
        status = {"IsEnabled": GLib.Variant("b", self.enabled),
                  "ScreenReaderEnabled": GLib.Variant("b", self.enabled)}
        reply = message.new_method_reply()
        if member == "GetAddress":
            reply.set_body(GLib.Variant("(s)", (self.address,)))
        elif member == "Get" and body is not None and body[1] in status:
            reply.set_body(GLib.Variant("(v)", (status[body[1]],)))
        elif member == "GetAll":
            reply.set_body(GLib.Variant("(a{sv})", (status,)))
        elif member != "Set":
            reply = message.new_method_error_literal("org.freedesktop.DBus.Error.UnknownMethod", member)
        connection.send_message(reply, Gio.DBusSendMessageFlags.NONE)
        return None

    def tell(self, count, toggle):
        """Says `count` times that the status changed, each time the other way
        round if `toggle`."""
        for _ in range(count):
            if toggle:
                self.enabled = not self.enabled
            self.session.emit_signal(None, "/org/a11y/bus", "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                     GLib.Variant("(sa{sv}as)", ("org.a11y.Status", {
                                         "ScreenReaderEnabled": GLib.Variant("b", self.enabled)}, [])))
        self.session.flush_sync(None)

    def stop(self):
        try:
            self.session.close_sync(None)
        except GLib.Error:
            pass
        self.daemon.terminate()
        self.daemon.wait(5)


def desktop_status(report, executable, silent, count):
    """org.a11y.Bus tells `count` status changes on a program started as a
    pupil's desktop starts it: toggles of ScreenReaderEnabled, or (`silent`)
    changes after which it answers nothing more."""
    status = FakeStatusBus()
    program = DesktopProgram(executable, status.bus(), set_status=False)
    try:
        program.start()
        with Liveness(program) as liveness:
            status.silent = silent
            status.tell(count, toggle=not silent)
            # The last change is read once the program has worked through the rest.
            time.sleep(1.5)
        kind = "stops answering and tells" if silent else "tells"
        changes = "status changes" if silent else "ScreenReaderEnabled toggles"
        report.row(f"org.a11y.Bus {kind} {count} {changes}, the program started without "
                   f"QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the window answers within 1 s throughout (longest "
                   f"{liveness.longest:.2f} s) and the peak stays under 100 MB", verdict(program, liveness))
    finally:
        program.stop()
        status.stop()


class DesktopProgram(hostile.Program):
    """The program as a pupil's desktop starts it: without
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON, once the desktop's accessibility status
    says a screen reader runs."""

    environment = {}

    def __init__(self, executable, bus, set_status=True):
        super().__init__(executable, bus)
        self.set_status = set_status

    def start(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        if self.set_status:
            session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                              GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                                     GLib.Variant("b", True))),
                              None, Gio.DBusCallFlags.NONE, 5000, None)
        saved = os.environ.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        try:
            super().start()
        finally:
            if saved is not None:
                os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = saved


def as_on_a_desktop(report, rows):
    """The rows once more on a program started as a pupil's desktop starts it."""
    class Prefixed:
        def row(self, name, failure):
            report.row(f"without QT_LINUX_ACCESSIBILITY_ALWAYS_ON: {name}", failure)

    program = DesktopProgram(sys.argv[1], hostile.accessibility_bus())
    try:
        for row in rows:
            row(Prefixed(), program)
    finally:
        program.stop()


def main():
    report = hostile.Report()
    began = time.monotonic()
    program = hostile.Program(sys.argv[1], hostile.accessibility_bus())
    try:
        unknown_objects(report, program, 200)
        warnings_once(report, program, 100)
        departed_flood(report, program, 20000)
        deep_path(report, program, 1_000_000)
        for what, path, body in HUGE_MESSAGES:
            huge_message(report, program, what, path, body)
        huge_messages_in_a_row(report, program, 5)
        listener_flood(report, program, 4000)
        as_on_a_desktop(report, [lambda r, p: listener_flood(r, p, 1000),
                                 lambda r, p: departed_flood(r, p, 20000),
                                 lambda r, p: unknown_objects(r, p, 200)])
        empty_key_reply(report, program)
        silent_registry(report, program, 200)
        for parts in BUS_PARTS:
            restarted_bus(report, program, parts)
        program.stop()
        desktop_status(report, sys.argv[1], silent=True, count=20)
        desktop_status(report, sys.argv[1], silent=False, count=20000)
    except Exception as error:  # a broken harness fails the run with its reason
        report.row(f"the run goes on ({type(error).__name__}: {error})", "the run stopped here")
        traceback.print_exc()
    finally:
        program.stop()
        print(f"{program.starts} starts of the program, {time.monotonic() - began:.0f} s")
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
