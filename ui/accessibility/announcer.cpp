// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace tamrelo::ui {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

Announcer::Announcer(QWidget &window) : QObject(&window), m_window(window) {}

Announcer::~Announcer() = default;

void Announcer::announce(const QString &text)
{
    QAccessibleAnnouncementEvent event(&m_window, text);
    QAccessible::updateAccessibility(&event);
}

#else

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

Announcer::Announcer(QWidget &window) : QObject(&window) {}

Announcer::~Announcer() = default;

void Announcer::announce(const QString &text)
{
    if (!m_statusBar) {
        m_statusBar = new QObject(this);
        // The bar is in no window: a screen reader finds a notification's program
        // by its sender on the bus, not by its parents (Orca 43 says the same
        // with the window as the bar's parent).
        QAccessibleInterface *bar = registerHidden(m_statusBar, QAccessible::StatusBar, nullptr);
        for (Note &note : m_notes) {
            note.notification = new QObject(m_statusBar);
            Hidden *notification =
                registerHidden(note.notification, QAccessible::Notification, bar);
            note.label = registerHidden(new QObject(note.notification), QAccessible::StaticText,
                                        notification);
            notification->setChild(note.label);
        }
    }
    const Note &note = m_notes.at(m_next);
    m_next = (m_next + 1) % m_notes.size();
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

#endif

} // namespace tamrelo::ui
