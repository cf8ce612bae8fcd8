// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_warnings.h"

#include <QByteArray>
#include <QMutex>
#include <QSet>
#include <QString>

#include <cstring>

namespace tamrelo::ui {

namespace {

// Passes Qt's messages on to the handler installed before, but holds back repeated accessibility
// ones. Each of those is reduced to a kind, looked up in a set that the mutex guards, since
// messages may come from several threads.
constexpr qsizetype kindsLimit = 32;

QtMessageHandler handlerBefore = nullptr;
QMutex kindsMutex;
QSet<QString> kindsSaid;
bool limitSaid = false;

// A warning's kind: its category and its text without the numbers in it, so
// that "Unknown value 659" and "Unknown value 660" are one kind.
QString kindOf(const char *category, const QString &text)
{
    QString kind = QString::fromLatin1(category) + u':';
    kind.reserve(kind.size() + std::min<qsizetype>(text.size(), 160));
    bool inNumber = false;
    // A run of digits becomes one #: "9" and "10" both give "#", "1.5" gives "#.#".
    for (const QChar c : QStringView(text).left(160)) {
        const bool digit = c.isDigit();
        if (!digit)
            kind += c;
        else if (!inNumber)
            kind += u'#';
        inNumber = digit;
    }
    return kind;
}

void sayOncePerKind(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool aboutClients = type != QtFatalMsg && context.category &&
                              std::strncmp(context.category, "qt.accessibility", 16) == 0;
    if (aboutClients) {
        QMutexLocker locker(&kindsMutex);
        // Tested before the lookup, so with 32 kinds stored even a known kind ends here.
        if (kindsSaid.size() >= kindsLimit) {
            if (limitSaid)
                return;
            limitSaid = true;
            // Released before the call: a handler that itself logs such a message would come back
            // here and wait for the mutex for ever.
            locker.unlock();
            handlerBefore(QtWarningMsg, context,
                          QStringLiteral("tamrelo: further warnings of Qt about clients of the "
                                         "accessibility bus are not written"));
            return;
        }
        const QString kind = kindOf(context.category, text);
        if (kindsSaid.contains(kind))
            return;
        kindsSaid.insert(kind);
    }
    handlerBefore(type, context, text);
}

} // namespace

void sayClientWarningsOnce()
{
    // Installed twice, the handler would get itself as handlerBefore and recurse without end.
    if (handlerBefore)
        return;
    handlerBefore = qInstallMessageHandler(sayOncePerKind);
}

} // namespace tamrelo::ui
