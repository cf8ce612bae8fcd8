# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""How much memory single large messages on the accessibility bus cost the program.

Not a test: the figures of docs/workarounds.md ("What only Qt can fix"), for
what happens in Qt's D-Bus layer before the program sees a message. Each case
starts the program afresh, sends one message from a client of its own and
prints the peak resident memory before and after (VmHWM), the resident memory
half a second after the answer (VmRSS), how long the answer took and whether
the window still answers. No bound is applied: a case may take hundreds of MB.

    marked_session.sh /usr/bin/python3 bus_probe.py PATH/TO/tamrelo [CASE...]

CASE is any of array, array-under-bound, string, path, outside-path,
over-63-mib, floods, restart, status-silent, status-toggles (all by default).
floods sends 20000 calls of each of a few cheap kinds without waiting, leaves,
and prints the longest wait of the window's answers meanwhile;
restart ends the session's accessibility bus (its launcher, daemon and
registry) and says whether the program is on the new one within 10 s;
status-silent and status-toggles play org.a11y.Bus on the session bus (after
the session's own launcher ended) for a program started without
QT_LINUX_ACCESSIBILITY_ALWAYS_ON, and tell one status change after which it
answers nothing, or 20000 toggles of ScreenReaderEnabled, and print how long
the window took to answer again. These come last: they end the session's bus.
"""

import os
import sys
import time

from gi.repository import Gio, GLib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bus_client_test  # noqa: E402  (the window's liveness)
import hostile_client_test as hostile  # noqa: E402  (the program and its bus)

hostile.PEAK_LIMIT_KB = 1 << 40  # measured here, not bounded


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def probe(program, label, path, body):
    program.start()
    time.sleep(0.3)
    pid = program.process.pid
    before = hostile.peak_kb(pid)
    client = hostile.accessibility_bus()
    message = Gio.DBusMessage.new_method_call(program.name, path or program.window.path, hostile.ACCESSIBLE,
                                              "GetRole")
    if body is not None:
        message.set_body(body)
    began = time.monotonic()
    try:
        reply, _ = client.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE, 60000, None)
        answer = "an error" if reply.get_message_type() == Gio.DBusMessageType.ERROR else "a reply"
    except GLib.Error as error:
        answer = f"no answer ({error.message})"
    took = time.monotonic() - began
    time.sleep(0.5)
    client.close_sync(None)
    if not program.alive():
        print(f"{label}: {answer} after {took:.1f} s; the program ended ({program.fate()})", flush=True)
        return
    # A message over the program's bound closes its connection: it is on the
    # bus again under another name.
    name = bus_client_test.name_of(program.bus, pid, 2)
    again = name is not None and name != program.name
    program.name = name or program.name
    print(f"{label}: {answer} after {took:.1f} s; peak {before / 1024:.0f} → {hostile.peak_kb(pid) / 1024:.0f} MB, "
          f"resident after {resident_kb(pid) / 1024:.0f} MB; the window answers after it: "
          f"{'yes' if program.window_answers() else 'no'}{' (on the bus again)' if again else ''}", flush=True)


def floods(program):
    """20000 calls of each kind sent without waiting by a client that then leaves."""
    kinds = [("Properties.GetAll(Accessible) on the application", lambda: hostile.ROOT, hostile.PROPERTIES,
              "GetAll", GLib.Variant("(s)", (hostile.ACCESSIBLE,))),
             ("Text.GetText(0, -1) on the message box", lambda: program.find(hostile.pyatspi.ROLE_TEXT).path,
              hostile.TEXT, "GetText", GLib.Variant("(ii)", (0, -1))),
             ("Text.GetTextAtOffset(0, sentence start) on the message box",
              lambda: program.find(hostile.pyatspi.ROLE_TEXT).path, hostile.TEXT, "GetTextAtOffset",
              GLib.Variant("(iu)", (0, 3))),
             ("Accessible.GetChildren() on the list", lambda: program.find(hostile.pyatspi.ROLE_LIST).path,
              hostile.ACCESSIBLE, "GetChildren", None)]
    for label, path, interface, member, body in kinds:
        program.start()
        where = path()
        client = hostile.accessibility_bus()
        for _ in range(20000):
            message = Gio.DBusMessage.new_method_call(program.name, where, interface, member)
            if body is not None:
                message.set_body(body)
            client.send_message(message, Gio.DBusSendMessageFlags.NONE)
        with bus_client_test.Liveness(program) as liveness:
            client.flush_sync(None)
            client.close_sync(None)
            time.sleep(3)
        print(f"20000 × {label}, the client gone: the window's longest wait {liveness.longest:.2f} s, "
              f"{liveness.unanswered} questions unanswered for 1 s", flush=True)


def restart(program):
    """The session's accessibility bus ends and a new one comes up."""
    program.start()
    bus = bus_client_test.restart_bus("launcher")
    began = time.monotonic()
    found = bus_client_test.name_of(bus, program.process.pid, 10)
    print("the accessibility bus restarted: the program is on the new one "
          + (f"after {time.monotonic() - began:.1f} s" if found is not None else "not within 10 s")
          + f"; it is {'alive' if program.alive() else 'gone'}", flush=True)


def status(executable, silent, count):
    """org.a11y.Bus tells `count` status changes (toggles of ScreenReaderEnabled,
    or changes after which it answers nothing) to a program started as a
    pupil's desktop starts it: how long until the window answers again, and
    what the program's memory does."""
    fake = bus_client_test.FakeStatusBus()
    program = bus_client_test.DesktopProgram(executable, fake.bus(), set_status=False)
    try:
        program.start()
        time.sleep(0.3)
        pid = program.process.pid
        before = hostile.peak_kb(pid)
        fake.silent = silent
        began = time.monotonic()
        fake.tell(count, toggle=not silent)
        sent = time.monotonic()
        while not program.window_answers() and program.alive() and time.monotonic() - began < 600:
            pass
        took, after = time.monotonic() - began, time.monotonic() - sent
        what = (f"org.a11y.Bus answers nothing more and tells {count} status changes" if silent else
                f"{count} ScreenReaderEnabled toggles")
        print(f"{what} (sent in {sent - began:.1f} s): the window answers again {took:.1f} s after the first, "
              f"{after:.1f} s after the last; peak {before / 1024:.0f} → "
              f"{hostile.peak_kb(pid) / 1024:.0f} MB, resident after {resident_kb(pid) / 1024:.0f} MB", flush=True)
    finally:
        program.stop()
        fake.stop()


CASES = {
    "array": ("an array of 8,000,000 one-character strings (64 MB) to the window", None,
              lambda: GLib.Variant("(as)", (["x"] * 8_000_000,))),
    "array-under-bound": ("an array of 500,000 one-character strings (4 MB, under the program's bound) to the window",
                          None, lambda: GLib.Variant("(as)", (["x"] * 500_000,))),
    "string": ("a 30 MB string to the window", None, lambda: GLib.Variant("(s)", ("x" * 30_000_000,))),
    "path": ("a call on a path of 10,000,000 parts below /org/a11y/atspi/accessible/",
             "/org/a11y/atspi/accessible/" + "/".join(["a"] * 10_000_000), lambda: None),
    "outside-path": ("a call on a path of 10,000,000 parts below /x", "/x/" + "/".join(["a"] * 10_000_000),
                     lambda: None),
    "over-63-mib": ("a 64 MiB string to the window", None, lambda: GLib.Variant("(s)", ("x" * (64 << 20),))),
}


def main():
    program = hostile.Program(sys.argv[1], hostile.accessibility_bus())
    try:
        for name in sys.argv[2:] or list(CASES) + ["floods", "restart", "status-silent", "status-toggles"]:
            if name == "status-silent":
                program.stop()
                status(sys.argv[1], True, 1)
            elif name == "status-toggles":
                program.stop()
                status(sys.argv[1], False, 20000)
            elif name == "floods":
                floods(program)
            elif name == "restart":
                restart(program)
            else:
                label, path, body = CASES[name]
                probe(program, label, path, body())
    finally:
        program.stop()


if __name__ == "__main__":
    main()
