// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The announcer where Qt has no announcement event (before Qt 6.8) and a screen
// reader listens on AT-SPI (the build takes this file there): it works around
// the missing event, and goes with Qt 6.8 (TAMRELO_QT_ANNOUNCES).
#include "announcer.h"

#include "accessibility_log.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

#include <array>

namespace tamrelo::ui {

namespace {

// An accessible object with no widget behind it: a child of `parent`'s
// interface that the parent does not list among its children, so that nothing
// walking the window's tree (or its focus order) meets it. It lists its own
// child, if it has one.
class Hidden final : public QAccessibleObject
{
public:
    Hidden(QObject *object, QAccessible::Role role, QAccessibleInterface *parent)
        : QAccessibleObject(object), m_role(role), m_parent(parent)
    {}

    void setChild(QAccessibleInterface *child) { m_child = child; }

    QAccessibleInterface *parent() const override { return m_parent; }
    int childCount() const override { return m_child ? 1 : 0; }
    QAccessibleInterface *child(int index) const override { return index == 0 ? m_child : nullptr; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == m_child ? 0 : -1;
    }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_name : QString();
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Name)
            m_name = text;
    }
    QRect rect() const override { return {}; }

private:
    QAccessible::Role m_role;
    QAccessibleInterface *m_parent;
    QAccessibleInterface *m_child = nullptr;
    QString m_name;
};

Hidden *registerHidden(QObject *object, QAccessible::Role role, QAccessibleInterface *parent)
{
    // The cache owns the interface and deletes it with the object.
    auto *iface = new Hidden(object, role, parent);
    QAccessible::registerAccessibleInterface(iface);
    return iface;
}

} // namespace

// Qt before 6.8 has no announcement event. A status bar that no one sees holds
// a few notifications; each announcement shows the next one, and a screen
// reader speaks a notification when it starts showing (Orca 43 speaks its name
// and its labels, and no role name inside a status bar), and shows its labels on
// the braille line. Several are taken in turn so that one the reader has not
// read yet is not overwritten by the next: a reader reads the text some 150 ms
// after the event, and with one object Orca 43 spoke "Провери"'s report,
// followed at once by "Чисти", as the prompt twice.
struct Announcer::Channel
{
    QObject *statusBar = nullptr;
    struct Note
    {
        QObject *notification = nullptr;
        QAccessibleInterface *label = nullptr; // holds the text
    };
    std::array<Note, 8> notes{};
    std::size_t next = 0;
};

Announcer::Announcer(QWidget &window) : QObject(&window), m_channel(std::make_unique<Channel>())
{
    qCInfo(accessibilityLog, "announcer: a hidden status bar's notifications (this Qt has no "
                             "announcement event)");
}

Announcer::~Announcer() = default;

void Announcer::announce(const QString &text)
{
    Channel &channel = *m_channel;
    if (!channel.statusBar) {
        channel.statusBar = new QObject(this);
        // The bar is in no window: a screen reader finds a notification's program
        // by its sender on the bus, not by its parents (Orca 43 says the same
        // with the window as the bar's parent).
        QAccessibleInterface *bar =
            registerHidden(channel.statusBar, QAccessible::StatusBar, nullptr);
        for (Channel::Note &note : channel.notes) {
            note.notification = new QObject(channel.statusBar);
            Hidden *notification =
                registerHidden(note.notification, QAccessible::Notification, bar);
            note.label = registerHidden(new QObject(note.notification), QAccessible::StaticText,
                                        notification);
            notification->setChild(note.label);
        }
    }
    const Channel::Note &note = channel.notes.at(channel.next);
    channel.next = (channel.next + 1) % channel.notes.size();
    // The text is the label's, and the notification has no name: Orca 43 speaks
    // a notification's name and then its labels, but flashes only the labels on
    // the braille line, and leaves out a label whose text the name holds.
    note.label->setText(QAccessible::Name, text);
    QAccessibleEvent renamed(note.label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(QAccessible::queryAccessibleInterface(note.notification),
                           QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace tamrelo::ui
