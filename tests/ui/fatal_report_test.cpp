// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own fatal-error report, run in a child process: it must name what
// failed on standard error and end the process with status 70, at once.

#include "fatal_error.h"
#include "fatal_report.h"

#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

class FatalReportTest : public QObject
{
    Q_OBJECT

private slots:
    void reportNamesTheFailureAndEndsTheProcessWithStatus70()
    {
        int pipeEnds[2];
        QCOMPARE(pipe(pipeEnds), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            dup2(pipeEnds[1], STDERR_FILENO);
            close(pipeEnds[0]);
            tamrelo::ui::reportFatalError(
                tamrelo::FatalError("List1(1).List(57)", "позицията е извън 0…49"));
        }
        close(pipeEnds[1]);
        QByteArray output;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, n);
        close(pipeEnds[0]);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);

        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), tamrelo::ui::fatalExitStatus);
        QCOMPARE(tamrelo::ui::fatalExitStatus, 70);
        const QString report = QString::fromUtf8(output);
        QVERIFY2(report.contains(QStringLiteral("List1(1).List(57): позицията е извън 0…49")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("фатална грешка")), qPrintable(report));
    }
};

QTEST_MAIN(FatalReportTest)
#include "fatal_report_test.moc"
