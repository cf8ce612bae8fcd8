#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Asks an X11 window to close as a frame's close button does: a WM_DELETE_WINDOW
# client message (ICCCM 4.2.8.1) sent to the window itself. For window managers
# without _NET_CLOSE_WINDOW (weston's), where `wmctrl -c` does nothing.
#
#   delete_window.py WINDOW-ID
import sys

from Xlib import X, display
from Xlib.protocol import event

window_id = int(sys.argv[1], 0)
connection = display.Display()
window = connection.create_resource_object("window", window_id)
protocols = connection.intern_atom("WM_PROTOCOLS")
delete = connection.intern_atom("WM_DELETE_WINDOW")
if delete not in (window.get_wm_protocols() or []):
    sys.exit("the window does not take WM_DELETE_WINDOW")
message = event.ClientMessage(window=window, client_type=protocols,
                              data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
connection.sync()
