// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

namespace tamrelo::ui {

// Places on the accessibility bus. A client of AT-SPI (a screen reader's mouse
// review, a magnifier, flat review) holds every place against the pointer's and
// the X server's pixels; Qt's bridge (6.4 to 6.8.2) hands over
// QAccessibleInterface::rect(), which is in device-independent pixels: at any
// scale other than 1 (QT_SCALE_FACTOR, Xft.dpi, QT_SCREEN_SCALE_FACTORS) every
// place is off, and a point the pointer gives finds nothing or another control.
// On Qt 6.4 window coordinates also carry a width reaching the screen's edge.
//
// On X11 these give a place in the screen's pixels, edge by edge where Qt
// paints it: a device-independent edge at x in the window stands at
// round(x × ratio) of the native window, whose place is the X server's (not
// the device-independent position rounded back). Elsewhere (Wayland, where a
// client does not know its place on the screen) Qt's numbers stay as they are.
// Can go when Qt's bridge gives native places itself (not in 6.8.2).
//
// The coordinate types are AT-SPI's: 0 the screen, 1 the top-level window's
// client area, 2 the object's parent.

// `rect`, a rectangle that `iface` gives in Qt's global device-independent
// pixels (its rect(), a character's, a range's, an image's), as the bus gives it
// in the coordinate type.
QRect rectOnBus(QAccessibleInterface *iface, const QRect &rect, qint64 coordinates);

// A point a client gives in the coordinate type, relative to `iface`'s places,
// as a point in Qt's global device-independent pixels: the one inside exactly
// those of iface's window's rectangles whose rectOnBus holds the point.
QPoint pointFromBus(QAccessibleInterface *iface, QPoint point, qint64 coordinates);

// The calls that give or take a place, on the object `iface` (the call already
// checked against its description and bounds): Component's extents, position,
// size and Contains and Image's extents, position and size are answered here
// (true); Component.GetAccessibleAtPoint and Text.GetOffsetAtPoint get their
// point in Qt's units, in screen coordinates, for Qt to answer (false), as
// every other call.
bool answerPlaceCall(QDBusMessage &call, QAccessibleInterface *iface,
                     const QDBusConnection &connection);

} // namespace tamrelo::ui
