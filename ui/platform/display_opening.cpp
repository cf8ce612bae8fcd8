// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_opening.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tamrelo::ui {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Qt may report from another thread while the application is made.
QMutex heldMutex;
std::vector<HeldMessage> heldMessages;
QtMessageHandler handlerBefore = nullptr;

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // Half of Qt is made at this point: nothing of it is run down, and no
        // exit handler runs.
        std::fputs(noDisplayMessage, stderr);
        std::fflush(stderr);
        std::_Exit(noDisplayExitStatus);
    }
    const QMutexLocker locker(&heldMutex);
    heldMessages.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

DisplayOpening::DisplayOpening()
{
    handlerBefore = qInstallMessageHandler(holdOrEnd);
}

DisplayOpening::~DisplayOpening()
{
    qInstallMessageHandler(handlerBefore);
    std::vector<HeldMessage> held;
    {
        const QMutexLocker locker(&heldMutex);
        held = std::exchange(heldMessages, {});
    }
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        handlerBefore(message.type, context, message.text);
    }
}

} // namespace tamrelo::ui
