// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The announcer where Qt tells a screen reader an announcement itself (Qt 6.8
// and later, on every platform: the build takes this file there).
#include "announcer.h"

#include "accessibility_log.h"

#include <QAccessible>
#include <QWidget>

namespace tamrelo::ui {

// Qt's announcement event comes from the window.
struct Announcer::Channel
{
    QWidget &window;
};

Announcer::Announcer(QWidget &window) : QObject(&window), m_channel(new Channel{window})
{
    qCInfo(accessibilityLog, "announcer: Qt's announcement event");
}

Announcer::~Announcer() = default;

void Announcer::announce(const QString &text)
{
    QAccessibleAnnouncementEvent event(&m_channel->window, text);
    QAccessible::updateAccessibility(&event);
}

} // namespace tamrelo::ui
