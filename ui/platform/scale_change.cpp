// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_session.h"

#include "platform_log.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tamrelo::ui {

namespace {

// Works around Qt's X11 plugin (6.4.2 and 6.8.2): when the desktop's scale
// changes while the program runs (XSETTINGS Xft/DPI, which a desktop's text
// scaling writes), Qt takes the new device pixel ratio at once but leaves the
// native window and its size hints at their old size. Qt 6.4 draws the controls
// at the new ratio only at the next theme or font change, Qt 6.8 at once, into
// the old 461 x 345: at 120 dpi after 96 the scroll bar, part of "Чисти" and
// most of the message box were cut off. The window's fixed size is set once
// more, through another size (the same size changes nothing), which has Qt give
// the native window and its size hints the size at the new ratio, and the
// window is drawn anew, and kept on the screen. Can go when Qt resizes a
// window whose ratio changed itself, and xfwm4 keeps a grown window on the
// screen.
class ScaleFollower final : public QObject
{
public:
    explicit ScaleFollower(QWidget &window) : QObject(&window), m_window(window)
    {
        QWindow *handle = window.windowHandle();
        m_ratio = handle->devicePixelRatio();
        connect(handle, &QWindow::screenChanged, this, &ScaleFollower::watch);
        handle->installEventFilter(this);
        watch(handle->screen());
    }

private:
    void watch(QScreen *screen)
    {
        disconnect(m_dpiChanges);
        disconnect(m_geometryChanges);
        if (screen) {
            // Qt 6.4 tells the change by the screen's logical dots per inch, Qt 6.8
            // by its geometry in device-independent pixels (the dots per inch it
            // gives stay those at the ratio, 96); either comes before Qt has given
            // every window its new ratio, so the ratio is read once Qt is done.
            m_dpiChanges = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                                   &ScaleFollower::follow, Qt::QueuedConnection);
            m_geometryChanges = connect(screen, &QScreen::geometryChanged, this,
                                        &ScaleFollower::follow, Qt::QueuedConnection);
        }
        follow();
    }

    void follow()
    {
        const qreal ratio = m_window.windowHandle()->devicePixelRatio();
        if (qFuzzyCompare(ratio, m_ratio))
            return;
        qCInfo(platformLog, "scale changes: the window follows the ratio from %g to %g", m_ratio,
               ratio);
        m_ratio = ratio;
        // The window's fixed size, not its size now: a window manager's answer
        // to an earlier request (mutter's, at the old native size) may have come
        // in at the new ratio already and made the window smaller (288 x 216 at
        // 192 dpi after 120), and that size would be kept for good.
        const QSize size = m_window.minimumSize();
        m_window.setFixedSize(size + QSize(1, 0));
        m_window.setFixedSize(size);
        keepOnScreen(size);
        // Qt sizes the window's picture by the size in device-independent
        // pixels, which has not changed: it is made at the new ratio here.
        if (QBackingStore *picture = m_window.backingStore())
            picture->resize(size);
        // The style's pictures drawn at the old ratio (the scroll bars' arrows)
        // are not taken again.
        QPixmapCache::clear();
        // Every control, not only what the new size exposes, is drawn anew at
        // the ratio, now and once the window has its new size on the screen.
        drawAnew();
        m_exposeAwaited = true;
    }

    // A window grown where it stood may reach past the screen's edge; openbox,
    // metacity and mutter move it back themselves, xfwm4 leaves it there (at
    // 192 dpi after 96 the right and bottom of the message box were off the
    // screen). It is moved only as far as it must, to stay where the pupil had it.
    void keepOnScreen(const QSize &size)
    {
        QWindow *handle = m_window.windowHandle();
        const QScreen *screen = handle->screen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        const QMargins frame = handle->frameMargins();
        const QRect outer(handle->position() - QPoint(frame.left(), frame.top()),
                          size.grownBy(frame));
        // Where a span of the window starts so that it ends inside the screen's
        // span, as near as it can to where it starts now.
        const auto inside = [](int start, int length, int first, int room) {
            return std::max(first, std::min(start, first + room - length));
        };
        const QPoint place(
            inside(outer.left(), outer.width(), available.left(), available.width()),
            inside(outer.top(), outer.height(), available.top(), available.height()));
        if (place == outer.topLeft())
            return;
        qCInfo(platformLog,
               "scale changes: the window moved from (%d, %d) to (%d, %d), on the screen",
               outer.left(), outer.top(), place.x(), place.y());
        handle->setFramePosition(place);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_exposeAwaited && watched == m_window.windowHandle() &&
            event->type() == QEvent::Expose) {
            m_exposeAwaited = false;
            drawAnew();
        }
        return false;
    }

    void drawAnew()
    {
        m_window.update();
        const QList<QWidget *> controls = m_window.findChildren<QWidget *>();
        for (QWidget *control : controls)
            control->update();
    }

    QWidget &m_window;
    qreal m_ratio = 1;
    bool m_exposeAwaited = false;
    QMetaObject::Connection m_dpiChanges;
    QMetaObject::Connection m_geometryChanges;
};

} // namespace

void followScaleChanges(QWidget &window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.windowHandle()) {
        qCInfo(platformLog, "scale changes: left to Qt (platform %s)",
               qPrintable(QGuiApplication::platformName()));
        return;
    }
    new ScaleFollower(window);
    qCInfo(platformLog, "scale changes: followed (Qt's X11 plugin keeps a window's size when "
                        "the desktop's scale changes)");
}

} // namespace tamrelo::ui
