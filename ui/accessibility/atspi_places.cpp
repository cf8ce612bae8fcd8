// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_places.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointF>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace tamrelo::ui {

namespace {

constexpr qint64 windowCoordinates = 1;
constexpr qint64 parentCoordinates = 2;

const QString atspiPrefix = QStringLiteral("org.a11y.atspi.");

// Farther than any screen reaches, in pixels: a client's point is held within
// it, and every coordinate worked out from one within the second, so that no
// sum overflows.
constexpr double farAway = 1 << 24;
constexpr double farthest = 1 << 30;
// Steps from the first guess of independentAt() to its answer: one or two at
// the ratios Qt applies (1 and more); the bound keeps any ratio from running
// long.
constexpr int mostSteps = 64;

// How one top-level window maps Qt's device-independent pixels to the screen's.
struct WindowScale
{
    double ratio = 1;
    QPoint independentOrigin; // the client area's top left as Qt rounds it in rect()
    QPoint nativeOrigin;      // the same in the screen's pixels
};

// The native edge of a device-independent one, counted from the window's
// client area: where Qt's raster engine puts it (it rounds each edge of a
// filled rectangle, not the size).
int nativeEdge(int independent, double ratio)
{
    return static_cast<int>(std::clamp(std::floor(independent * ratio + 0.5), -farthest, farthest));
}

// The last device-independent coordinate whose native edge is at or before
// `native` (both from the client area): the unit that holds that native pixel.
int independentAt(int native, double ratio)
{
    native = static_cast<int>(std::clamp<double>(native, -farAway, farAway));
    int independent =
        static_cast<int>(std::clamp(std::floor((native + 0.5) / ratio), -farthest, farthest));
    for (int step = 0; step < mostSteps && nativeEdge(independent + 1, ratio) <= native; ++step)
        ++independent;
    for (int step = 0; step < mostSteps && nativeEdge(independent, ratio) > native; ++step)
        --independent;
    return independent;
}

bool onX11()
{
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return x11;
}

// The window that shows the object: its own, or its nearest ancestor's (a
// list item has none of its own).
QWindow *windowOf(QAccessibleInterface *iface)
{
    for (int depth = 0; iface && depth < 64; ++depth, iface = iface->parent()) {
        if (QWindow *window = iface->window())
            return window;
    }
    return nullptr;
}

// Where the X server has the window's client area on the screen. Qt's own
// device-independent place of it is rounded (at 2 a window at x 179 says 89.5,
// rounded to 90, and scaled back 180): only the server knows it to the pixel.
std::optional<QPoint> askServer(QWindow *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->handle())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry)
        return std::nullopt;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    if (!place)
        return std::nullopt;
    const QPoint origin(place->dst_x, place->dst_y);
    std::free(place);
    return origin;
}

// The server's answer, kept while the window stands where Qt last saw it and
// for at most a quarter of a second (a move smaller than a device-independent
// pixel changes nothing Qt sees): a client's flood of calls then costs no round
// trip to the server each (20,000 range extents froze the window for seconds).
std::optional<QPoint> serverOrigin(QWindow *window)
{
    struct Kept
    {
        QPointer<QWindow> window;
        QRect geometry;
        QElapsedTimer age;
        std::optional<QPoint> origin;
    };
    static Kept kept;
    constexpr qint64 longestMs = 250;
    if (kept.window != window || kept.geometry != window->geometry() || !kept.age.isValid() ||
        kept.age.elapsed() > longestMs) {
        kept.window = window;
        kept.geometry = window->geometry();
        kept.origin = askServer(window);
        kept.age.start();
    }
    return kept.origin;
}

WindowScale scaleOf(QAccessibleInterface *iface)
{
    WindowScale scale;
    QWindow *window = windowOf(iface);
    if (!window)
        return scale;
    // The client area's device-independent place, from which Qt counts rect().
    const QPointF origin = window->mapToGlobal(QPointF(0, 0));
    scale.independentOrigin = origin.toPoint();
    scale.nativeOrigin = scale.independentOrigin;
    if (!onX11())
        return scale;
    scale.ratio = window->devicePixelRatio();
    if (const std::optional<QPoint> server = serverOrigin(window)) {
        scale.nativeOrigin = *server;
        return scale;
    }
    // Without the server's answer, Qt's place scaled back (a screen keeps its
    // native top left in device-independent pixels too).
    const QScreen *screen = window->screen();
    const QPointF screenOrigin = screen ? QPointF(screen->geometry().topLeft()) : QPointF();
    scale.nativeOrigin = ((origin - screenOrigin) * scale.ratio + screenOrigin).toPoint();
    return scale;
}

QRect onScreen(const WindowScale &scale, const QRect &rect)
{
    if (rect.isNull())
        return rect; // Qt's answer for an object with no place
    const QPoint local = rect.topLeft() - scale.independentOrigin;
    const int left = nativeEdge(local.x(), scale.ratio);
    const int top = nativeEdge(local.y(), scale.ratio);
    const int right = nativeEdge(local.x() + rect.width(), scale.ratio);
    const int bottom = nativeEdge(local.y() + rect.height(), scale.ratio);
    return QRect(scale.nativeOrigin + QPoint(left, top), QSize(right - left, bottom - top));
}

// Where the coordinate type counts from, on the screen, for the object.
QPoint originOf(QAccessibleInterface *iface, const WindowScale &scale, qint64 coordinates)
{
    if (coordinates == windowCoordinates)
        return scale.nativeOrigin;
    if (coordinates == parentCoordinates) {
        QAccessibleInterface *parent = iface->parent();
        // The application has no place: the frame's parent coordinates are the screen's.
        if (parent && parent->isValid() && parent->role() != QAccessible::Application)
            return onScreen(scaleOf(parent), parent->rect()).topLeft();
    }
    return {};
}

QList<QVariant> pair(QPoint point)
{
    return {point.x(), point.y()};
}

QList<QVariant> pair(QSize size)
{
    return {size.width(), size.height()};
}

// A point call handed on to Qt, with the point in Qt's global units.
void inQtUnits(QDBusMessage &call, QAccessibleInterface *iface)
{
    const QList<QVariant> arguments = call.arguments();
    const QPoint point =
        pointFromBus(iface, QPoint(arguments.at(0).toInt(), arguments.at(1).toInt()),
                     arguments.at(2).toLongLong());
    call.setArguments({point.x(), point.y(), QVariant::fromValue(uint(0))});
}

} // namespace

QRect rectOnBus(QAccessibleInterface *iface, const QRect &rect, qint64 coordinates)
{
    const WindowScale scale = scaleOf(iface);
    return onScreen(scale, rect).translated(-originOf(iface, scale, coordinates));
}

QPoint pointFromBus(QAccessibleInterface *iface, QPoint point, qint64 coordinates)
{
    const WindowScale scale = scaleOf(iface);
    const auto near = [](int value) {
        return static_cast<int>(std::clamp<double>(value, -farAway, farAway));
    };
    point = QPoint(near(point.x()), near(point.y()));
    const QPoint local = point + originOf(iface, scale, coordinates) - scale.nativeOrigin;
    return scale.independentOrigin +
           QPoint(independentAt(local.x(), scale.ratio), independentAt(local.y(), scale.ratio));
}

bool answerPlaceCall(QDBusMessage &call, QAccessibleInterface *iface,
                     const QDBusConnection &connection)
{
    const QString interface = call.interface();
    const QString member = call.member();
    const QList<QVariant> arguments = call.arguments();
    if (interface == atspiPrefix + QLatin1String("Component")) {
        if (member == QLatin1String("GetExtents")) {
            connection.send(call.createReply(QVariant::fromValue(
                rectOnBus(iface, iface->rect(), arguments.at(0).toLongLong()))));
            return true;
        }
        if (member == QLatin1String("GetPosition")) {
            connection.send(call.createReply(
                pair(rectOnBus(iface, iface->rect(), arguments.at(0).toLongLong()).topLeft())));
            return true;
        }
        if (member == QLatin1String("GetSize")) {
            connection.send(call.createReply(pair(rectOnBus(iface, iface->rect(), 0).size())));
            return true;
        }
        if (member == QLatin1String("Contains")) {
            const QRect rect = rectOnBus(iface, iface->rect(), arguments.at(2).toLongLong());
            connection.send(
                call.createReply(rect.contains(arguments.at(0).toInt(), arguments.at(1).toInt())));
            return true;
        }
        if (member == QLatin1String("GetAccessibleAtPoint"))
            inQtUnits(call, iface);
        return false;
    }
    if (interface == atspiPrefix + QLatin1String("Text")) {
        if (member == QLatin1String("GetOffsetAtPoint") && iface->textInterface())
            inQtUnits(call, iface);
        return false;
    }
    if (interface == atspiPrefix + QLatin1String("Image") && iface->imageInterface()) {
        QAccessibleImageInterface *picture = iface->imageInterface();
        const QRect image(picture->imagePosition(), picture->imageSize());
        if (member == QLatin1String("GetImageExtents")) {
            connection.send(call.createReply(
                QVariant::fromValue(rectOnBus(iface, image, arguments.at(0).toLongLong()))));
            return true;
        }
        if (member == QLatin1String("GetImagePosition")) {
            connection.send(call.createReply(
                pair(rectOnBus(iface, image, arguments.at(0).toLongLong()).topLeft())));
            return true;
        }
        if (member == QLatin1String("GetImageSize")) {
            connection.send(call.createReply(pair(rectOnBus(iface, image, 0).size())));
            return true;
        }
    }
    return false;
}

} // namespace tamrelo::ui
