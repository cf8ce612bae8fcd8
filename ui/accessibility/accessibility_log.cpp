// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_log.h"

namespace tamrelo::ui {

Q_LOGGING_CATEGORY(accessibilityLog, "tamrelo.accessibility", QtWarningMsg)

} // namespace tamrelo::ui
