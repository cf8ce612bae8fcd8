// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window minimised by Qt's own Wayland frame is shown again, having asked the
// compositor to minimise it once, even when the program puts it back before Qt
// has taken in its own report that the window is not minimised (xdg-shell has
// no minimised state). Runs on Qt's Wayland
// plugin in a compositor's session (weston's, under scripts/with-compositor),
// with WAYLAND_DEBUG: every request the test makes is written to standard
// error, which goes to a file that the test reads.

#include "desktop_session.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

QString requestsFile;

// The requests the program has sent under that name so far.
int requestsSent(const char *request)
{
    std::fflush(stderr);
    QFile file(requestsFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression sent(
        QStringLiteral("-> xdg_toplevel[@#][0-9]+\\.%1\\(").arg(QLatin1String(request)));
    return int(QString::fromUtf8(file.readAll()).count(sent));
}

} // namespace

class WaylandFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void minimisedWindowIsShownAgainAskingOnce()
    {
        QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
                 qPrintable(QGuiApplication::platformName()));
        QWidget window;
        window.setFixedSize(461, 345);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tamrelo::ui::keepWindowOnScreen(window);
        QWindow *handle = window.windowHandle();
        QVERIFY(handle != nullptr);
        const int before = requestsSent("set_minimized");
        const int titles = requestsSent("set_title");

        // What the frame's minimise button does; then the program's zero timer
        // runs before Qt has taken in its own report, as it can on a loaded
        // machine (and does here).
        handle->setWindowStates(Qt::WindowMinimized);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);

        // Shown again: a new toplevel with its caption, exposed, not minimised.
        QVERIFY(QTest::qWaitFor([&] { return requestsSent("set_title") > titles; }));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(handle->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QVERIFY(window.isVisible());
        QCOMPARE(requestsSent("set_minimized") - before, 1);
    }
};

int main(int argc, char *argv[])
{
    // libwayland reads WAYLAND_DEBUG when Qt connects, and writes each request
    // as it is made.
    QTemporaryFile requests;
    if (!requests.open())
        return 2;
    requestsFile = requests.fileName();
    std::fflush(stderr);
    if (::dup2(requests.handle(), STDERR_FILENO) < 0)
        return 2;
    qputenv("WAYLAND_DEBUG", "1");
    QApplication app(argc, argv);
    WaylandFrameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wayland_frame_test.moc"
