// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace tamrelo::ui {

// The accessibility room's logging category, "tamrelo.accessibility": each of
// its workarounds and the announcer say at info level, once, whether they
// engaged and why. Off by default, as the platform's log is (platform_log.h).
Q_DECLARE_LOGGING_CATEGORY(accessibilityLog)

} // namespace tamrelo::ui
