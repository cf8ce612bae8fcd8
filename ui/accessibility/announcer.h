// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace tamrelo::ui {

// Tells a screen reader a result that appears away from the focus (a relation's
// echo, the check report, the prompt after a clear), without moving the focus
// and without changing anything on the screen.
class Announcer final : public QObject
{
public:
    explicit Announcer(QWidget &window);
    ~Announcer() override;

    // Only while assistive technology listens (QAccessible::isActive()), and
    // only with a text: the caller asks before it even works out the text, and
    // tells nothing when the pupil's action wrote nothing.
    void announce(const QString &text);

private:
    // What the build's channel to a screen reader holds: the window for Qt's
    // announcement event or a UI Automation notification, or a hidden status
    // bar and its notifications. One of announcer_qt.cpp,
    // announcer_status_bar.cpp and announcer_windows.cpp is built, as
    // cmake/platform.cmake says.
    struct Channel;
    std::unique_ptr<Channel> m_channel;
};

} // namespace tamrelo::ui
