// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace tamrelo::ui {

// The window room's logging category, "tamrelo.window": each of its
// workarounds says at info level, once, whether it engaged and why. Off by
// default, as the platform's log is (platform_log.h).
Q_DECLARE_LOGGING_CATEGORY(windowLog)

} // namespace tamrelo::ui
