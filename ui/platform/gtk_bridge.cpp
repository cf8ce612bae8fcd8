// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gtk_bridge.h"

#include "platform_log.h"

#include <QtGlobal>

namespace tamrelo::ui {

namespace {

constexpr char variable[] = "NO_AT_BRIDGE";

} // namespace

GtkBridgeOff::GtkBridgeOff() : m_wasSet(qEnvironmentVariableIsSet(variable))
{
    if (m_wasSet)
        m_before = qgetenv(variable);
    qputenv(variable, QByteArrayLiteral("1"));
    qCInfo(platformLog, "GTK's accessibility bridge: kept off while Qt starts (Qt's platform "
                        "theme may start GTK, whose bridge would be a second application)");
}

GtkBridgeOff::~GtkBridgeOff()
{
    if (m_wasSet)
        qputenv(variable, m_before);
    else
        qunsetenv(variable);
}

} // namespace tamrelo::ui
