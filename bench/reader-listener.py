# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A client of the accessibility bus that listens as a screen reader does.

Takes every object, focus and window event of every program and, for each,
reads its source's name and role back from the program. Writes "listening" on
standard output once registered, and runs until it is ended. Debian's
/usr/bin/python3 (pyatspi).
"""

import sys

import pyatspi

events = 0


def on_event(event):
    global events
    events += 1
    try:
        source = event.source
        if source is not None:
            source.name
            source.getRole()
    except Exception:  # the source may be gone by now
        pass


pyatspi.Registry.registerEventListener(on_event, "object:", "focus:", "window:")
print("listening", flush=True)
try:
    pyatspi.Registry.start()
finally:
    print(f"events {events}", file=sys.stderr, flush=True)
