// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tamrelo::ui {

// What one accessible object offers on the accessibility bus, read from the
// introspection that Qt's bridge serves for it: its interfaces, their methods
// with the D-Bus signature and the names of their arguments, their properties.
struct AtspiMethod
{
    QString signature;     // the input arguments' types, concatenated
    QStringList arguments; // the input arguments' names, in order
};

struct AtspiProperty
{
    QString type;
    bool writable = false;
};

struct AtspiInterface
{
    QHash<QString, AtspiMethod> methods;
    QHash<QString, AtspiProperty> properties;
    QStringList propertyOrder; // as described
};

struct AtspiDescription
{
    QHash<QString, AtspiInterface> interfaces;
};

// Reads a sequence of <interface> elements (Qt's introspection of an object);
// a malformed one describes nothing.
AtspiDescription describeAtspiObject(const QString &introspection);

} // namespace tamrelo::ui
