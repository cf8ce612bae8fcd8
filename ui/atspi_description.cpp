// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_description.h"

#include <QXmlStreamReader>

namespace tamrelo::ui {

// Makes one pass over the XML, keeping the open interface and the open method as its only state:
// these two pointers decide where each argument or property is stored, and elements outside them
// are passed over.
AtspiDescription describeAtspiObject(const QString &introspection)
{
    AtspiDescription description;
    // Qt serves the interfaces without the enclosing node.
    QXmlStreamReader xml(QLatin1String("<node>") + introspection + QLatin1String("</node>"));
    AtspiInterface *interface = nullptr;
    AtspiMethod *method = nullptr;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("interface"))
                interface = nullptr;
            else if (xml.name() == QLatin1String("method"))
                method = nullptr;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        if (xml.name() == QLatin1String("interface")) {
            // The pointer leads into the hash, where a later insertion may move the entries; it is
            // dropped at the closing tag, before the next interface is added.
            interface = &description.interfaces[name];
        } else if (interface && xml.name() == QLatin1String("method")) {
            method = &interface->methods[name];
        } else if (method && xml.name() == QLatin1String("arg")) {
            // A method's argument is an input unless it says otherwise.
            if (attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
                // Types join without a separator: inputs "i", "i" and "u" give "iiu".
                method->signature += attributes.value(QLatin1String("type"));
                method->arguments.append(name);
            }
        } else if (interface && xml.name() == QLatin1String("property")) {
            const auto access = attributes.value(QLatin1String("access"));
            interface->properties.insert(
                name, {attributes.value(QLatin1String("type")).toString(),
                       access == QLatin1String("readwrite") || access == QLatin1String("write")});
            // QHash keeps no order, so the list records it.
            interface->propertyOrder.append(name);
        }
    }
    // An error discards what was already gathered, so no partial description gets out; empty input
    // is well-formed and gives no interfaces.
    if (xml.hasError())
        return {};
    return description;
}

} // namespace tamrelo::ui
