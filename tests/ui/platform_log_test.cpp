// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's logs (tamrelo.platform, tamrelo.window, tamrelo.accessibility):
// silent unless asked for, and once asked for, each workaround that decides at
// start says once, in its room's category, whether it engaged, as the program
// starts. What each says differs by platform and Qt version; that each says
// something does not.

#include "application.h"
#include "desktop_session.h"
#include "main_window.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

QStringList logged;

// Each of the program's lines as "category: message".
void keepProgramLines(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category != nullptr && qstrncmp(context.category, "tamrelo.", 8) == 0)
        logged << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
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
        qInstallMessageHandler(keepProgramLines);
    }

    void nothingIsSaidUnlessAskedFor()
    {
        tamrelo::ui::choosePlatformForSession();
        QCOMPARE(logged, QStringList());
    }

    void eachWorkaroundSaysOnceWhetherItEngaged_data()
    {
        QTest::addColumn<QString>("workaround");
        QTest::addRow("Qt's platform plugin")
            << QStringLiteral("tamrelo.platform: platform plugin: ");
        QTest::addRow("late screen readers")
            << QStringLiteral("tamrelo.platform: late screen readers: ");
        QTest::addRow("status reads") << QStringLiteral("tamrelo.platform: status reads: ");
        QTest::addRow("the font restriction") << QStringLiteral("tamrelo.platform: font faces: ");
        QTest::addRow("GTK's accessibility bridge")
            << QStringLiteral("tamrelo.platform: GTK's accessibility bridge: ");
        QTest::addRow("the character type") << QStringLiteral("tamrelo.platform: character type: ");
        QTest::addRow("the display's loss") << QStringLiteral("tamrelo.platform: display loss: ");
        QTest::addRow("the AT-SPI front")
            << QStringLiteral("tamrelo.accessibility: AT-SPI front: ");
        QTest::addRow("the announcer") << QStringLiteral("tamrelo.accessibility: announcer: ");
        QTest::addRow("Qt's Wayland frame") << QStringLiteral("tamrelo.platform: Wayland frame: ");
        QTest::addRow("the unfocused list") << QStringLiteral("tamrelo.window: unfocused list: ");
        QTest::addRow("scale changes") << QStringLiteral("tamrelo.platform: scale changes: ");
    }

    void eachWorkaroundSaysOnceWhetherItEngaged()
    {
        QFETCH(QString, workaround);
        QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.*=true"));
        if (!m_program)
            startAsTheProgramDoes();
        QCOMPARE(m_atStart.filter(QRegularExpression(u'^' + QRegularExpression::escape(workaround)))
                     .size(),
                 1);
    }

    // The focus leaving the message box decides only once the pupil moves it.
    void theFocusLeavingTheMessageBoxIsSaidOnceDuringPlay()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.*=true"));
        if (!m_program)
            startAsTheProgramDoes();
        QWidget &window = m_program->window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *messageBox = window.findChild<QWidget *>(QStringLiteral("Text1(0)"));
        auto *list = window.findChild<QWidget *>(QStringLiteral("List1(0)"));
        QVERIFY(messageBox && list && messageBox->hasFocus());
        const QString said = QStringLiteral("tamrelo.accessibility: focus left: ");
        QCOMPARE(logged.filter(QRegularExpression(u'^' + QRegularExpression::escape(said))).size(),
                 0);
        for (int i = 0; i < 2; ++i) {
            list->setFocus(Qt::TabFocusReason);
            messageBox->setFocus(Qt::BacktabFocusReason);
        }
        QVERIFY(messageBox->hasFocus());
        QCOMPARE(logged.filter(QRegularExpression(u'^' + QRegularExpression::escape(said))).size(),
                 1);
    }

    void cleanupTestCase()
    {
        m_program.reset();
        qInstallMessageHandler(nullptr);
    }

private:
    // The program's own start, up to the window shown.
    void startAsTheProgramDoes()
    {
        logged.clear();
        m_program = std::make_unique<tamrelo::ui::Program>(argc, argv);
        m_atStart = logged;
    }

    int argc = 1;
    char name[21] = "ui_platform_log_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<tamrelo::ui::Program> m_program;
    QStringList m_atStart;
};

QTEST_APPLESS_MAIN(PlatformLogTest)
#include "platform_log_test.moc"
