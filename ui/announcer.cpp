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
    if (text.isEmpty())
        return;
    QAccessibleAnnouncementEvent event(&m_window, text);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// An accessible object with no widget behind it, which its parent (if any) does
// not list among its children: nothing walking the window's tree (or its focus
// order) meets it.
class Hidden final : public QAccessibleObject
{
public:
    Hidden(QObject *object, QAccessible::Role role, QAccessibleInterface *parent)
        : QAccessibleObject(object), m_role(role), m_parent(parent)
    {}

    QAccessibleInterface *parent() const override { return m_parent; }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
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
    QString m_name;
};

QAccessibleInterface *registerHidden(QObject *object, QAccessible::Role role,
                                     QAccessibleInterface *parent)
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
    if (text.isEmpty())
        return;
    if (!m_statusBar) {
        m_statusBar = new QObject(this);
        // The bar is in no window: a screen reader finds a notification's program
        // by its sender on the bus, not by its parents (Orca 43 says the same
        // with the window as the bar's parent).
        QAccessibleInterface *bar = registerHidden(m_statusBar, QAccessible::StatusBar, nullptr);
        for (QObject *&note : m_notes) {
            note = new QObject(m_statusBar);
            registerHidden(note, QAccessible::Notification, bar);
        }
    }
    QObject *note = m_notes.at(m_next);
    m_next = (m_next + 1) % m_notes.size();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(note);
    iface->setText(QAccessible::Name, text);
    QAccessibleEvent event(iface, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

#endif

} // namespace tamrelo::ui
