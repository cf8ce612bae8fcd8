// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fatal_report.h"

#include "fatal_error.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace tamrelo::ui {

namespace {

// The offscreen and minimal platforms have nobody to look at a message box.
bool hasRealDisplay()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

QString fatalReportText(const FatalError &error)
{
    return QStringLiteral("Тамрело спря поради фатална грешка при изпълнение:\n"
                          "%1\n"
                          "Програмата се затваря; нищо от упражнението не се запазва.")
        .arg(QString::fromUtf8(error.what()));
}

std::unique_ptr<QMessageBox> fatalReportBox(const QString &text)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Critical, QStringLiteral("Тамрело: фатална грешка"), text, QMessageBox::Ok);
    // The failing operation's name is shown as it is, never read as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void reportFatalError(const FatalError &error)
{
    const QString text = fatalReportText(error);
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);

    if (hasRealDisplay()) {
        // Shown until the pupil closes it: the process ends only after that.
        const std::unique_ptr<QMessageBox> box = fatalReportBox(text);
        box->exec();
    }

    // Quick exit: the window and the application object are still on main's stack,
    // and no destructor of theirs may run a handler or touch a half-changed state.
    std::_Exit(fatalExitStatus);
}

} // namespace tamrelo::ui
