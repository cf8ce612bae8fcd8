// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <array>

class QAccessibleInterface;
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) || defined(Q_OS_WIN)
    // Qt's announcement event, or on Windows before Qt 6.8 the UI Automation
    // notification (announcer_windows.cpp), comes from the window.
    QWidget &m_window;
#else
    // Qt before 6.8 has no announcement event. A status bar that no one sees
    // holds a few notifications; each announcement shows the next one, and a
    // screen reader speaks a notification when it starts showing (Orca 43 speaks
    // its name and its labels, and no role name inside a status bar), and shows
    // its labels on the braille line. Several are taken in turn so that one the
    // reader has not read yet is not overwritten by the next: a reader reads the
    // text some 150 ms after the event, and with one object Orca 43 spoke
    // "Провери"'s report, followed at once by "Чисти", as the prompt twice.
    QObject *m_statusBar = nullptr;
    struct Note
    {
        QObject *notification = nullptr;
        QAccessibleInterface *label = nullptr; // holds the text
    };
    std::array<Note, 8> m_notes{};
    std::size_t m_next = 0;
#endif
};

} // namespace tamrelo::ui
