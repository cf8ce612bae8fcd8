// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform choice at start: which sessions get Qt's X11 plugin first, and
// which are left to Qt's own order. Each row sets the four variables Qt decides
// by (a null value unsets one) and reads QT_QPA_PLATFORM afterwards. The
// sessions themselves are played for real under weston and mutter in
// tests/window/wayland_session_test.sh.

#include "desktop_session.h"

#include <QByteArray>
#include <QTest>

namespace {

void setOrUnset(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

class DesktopSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void choosesThePlatformBySession_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");

        const QByteArray none;
        const QByteArray xcbFirst("xcb;wayland");
        QTest::addRow("Wayland session with Xwayland")
            << none << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":1")
            << xcbFirst;
        QTest::addRow("only WAYLAND_DISPLAY announces it")
            << none << none << QByteArray("wayland-0") << QByteArray(":1") << xcbFirst;
        QTest::addRow("only XDG_SESSION_TYPE announces it")
            << none << QByteArray("wayland") << none << QByteArray(":1") << xcbFirst;
        QTest::addRow("an empty QT_QPA_PLATFORM chooses nothing, as for Qt")
            << QByteArray("") << QByteArray("wayland") << QByteArray("wayland-0")
            << QByteArray(":1") << xcbFirst;
        QTest::addRow("Wayland session without an X display: Qt's own order")
            << none << QByteArray("wayland") << QByteArray("wayland-0") << none << none;
        QTest::addRow("X11 session: Qt's own order")
            << none << QByteArray("x11") << none << QByteArray(":0") << none;
        QTest::addRow("the user's QT_QPA_PLATFORM wins")
            << QByteArray("wayland") << QByteArray("wayland") << QByteArray("wayland-0")
            << QByteArray(":1") << QByteArray("wayland");
    }

    void choosesThePlatformBySession()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);

        setOrUnset("QT_QPA_PLATFORM", platform);
        setOrUnset("XDG_SESSION_TYPE", sessionType);
        setOrUnset("WAYLAND_DISPLAY", waylandDisplay);
        setOrUnset("DISPLAY", display);

        tamrelo::ui::choosePlatformForSession();

        const QByteArray expected = chosen.isNull() ? platform : chosen;
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !expected.isNull());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expected.isNull() ? QByteArray() : expected);
    }
};

QTEST_APPLESS_MAIN(DesktopSessionTest)
#include "desktop_session_test.moc"
