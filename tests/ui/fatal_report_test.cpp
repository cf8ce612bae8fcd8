// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own fatal-error report, run in a child process: it must name what
// failed on standard error and end the process with status 70, at once. The child
// is this test program once more, started with TAMRELO_FATAL_REPORT_CHILD set: it
// makes its application object and reports at once (the same on Linux and
// Windows, where there is no fork).

#include "fatal_error.h"
#include "fatal_report.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

namespace {
const char childVariable[] = "TAMRELO_FATAL_REPORT_CHILD";
}

class FatalReportTest : public QObject
{
    Q_OBJECT

private slots:
    void reportNamesTheFailureAndEndsTheProcessWithStatus70()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY2(child.waitForFinished(30000), qPrintable(child.errorString()));

        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), tamrelo::ui::fatalExitStatus);
        QCOMPARE(tamrelo::ui::fatalExitStatus, 70);
        QCOMPARE(child.readAllStandardOutput(), QByteArray());
        const QString report = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(report.contains(QStringLiteral("List1(1).List(57): позицията е извън 0…49")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("фатална грешка")), qPrintable(report));
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(childVariable))
        tamrelo::ui::reportFatalError(
            tamrelo::FatalError("List1(1).List(57)", "позицията е извън 0…49"));
    FatalReportTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "fatal_report_test.moc"
