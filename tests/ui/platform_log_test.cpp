// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tamrelo.platform log: silent unless asked for, and once asked for, each
// workaround that decides at start says once whether it engaged, in the order
// the program starts (the session set-up and the font restriction before the
// QApplication, the rest after it). What each says differs by platform and Qt
// version; that each says something does not.

#include "application.h"
#include "desktop_session.h"
#include "display_opening.h"
#include "main_window.h"
#include "window_faces.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

QStringList logged;

void keepPlatformLines(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category != nullptr && qstrcmp(context.category, "tamrelo.platform") == 0)
        logged << message;
}

} // namespace

class PlatformLogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Whatever the caller's environment asks for, the default is checked.
        qunsetenv("QT_LOGGING_RULES");
        qunsetenv("QT_LOGGING_CONF");
        qInstallMessageHandler(keepPlatformLines);
    }

    void nothingIsSaidUnlessAskedFor()
    {
        tamrelo::ui::choosePlatformForSession();
        QCOMPARE(logged, QStringList());
    }

    void eachWorkaroundSaysOnceWhetherItEngaged_data()
    {
        QTest::addColumn<QString>("workaround");
        QTest::addRow("Qt's platform plugin") << QStringLiteral("platform plugin: ");
        QTest::addRow("late screen readers") << QStringLiteral("late screen readers: ");
        QTest::addRow("the font restriction") << QStringLiteral("font faces: ");
        QTest::addRow("the character type") << QStringLiteral("character type: ");
        QTest::addRow("the display's loss") << QStringLiteral("display loss: ");
        QTest::addRow("the AT-SPI front") << QStringLiteral("AT-SPI front: ");
        QTest::addRow("the announcer") << QStringLiteral("announcer: ");
        QTest::addRow("Qt's Wayland frame") << QStringLiteral("Wayland frame: ");
    }

    void eachWorkaroundSaysOnceWhetherItEngaged()
    {
        QFETCH(QString, workaround);
        QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.*=true"));
        if (!m_window)
            startAsTheProgramDoes();
        QCOMPARE(m_atStart.filter(QRegularExpression(u'^' + QRegularExpression::escape(workaround)))
                     .size(),
                 1);
    }

    void cleanupTestCase()
    {
        m_window.reset();
        m_app.reset();
        qInstallMessageHandler(nullptr);
    }

private:
    // The program's start, as runProgram() orders it, up to the window shown.
    void startAsTheProgramDoes()
    {
        logged.clear();
        tamrelo::ui::choosePlatformForSession();
        tamrelo::ui::serveLateScreenReaders();
        tamrelo::ui::useUtf8CharacterType();
        (void)tamrelo::ui::restrictFontsToWindowFaces();
        m_app = std::make_unique<QApplication>(argc, argv);
        tamrelo::ui::endWhenDisplayGoes();
        tamrelo::ui::setUpApplication();
        m_window = std::make_unique<tamrelo::ui::MainWindow>();
        m_window->load();
        m_window->show();
        tamrelo::ui::keepWindowOnScreen(*m_window);
        m_atStart = logged;
    }

    int argc = 1;
    char name[21] = "ui_platform_log_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<tamrelo::ui::MainWindow> m_window;
    QStringList m_atStart;
};

QTEST_APPLESS_MAIN(PlatformLogTest)
#include "platform_log_test.moc"
