// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_log.h"

namespace tamrelo::ui {

Q_LOGGING_CATEGORY(platformLog, "tamrelo.platform", QtWarningMsg)

} // namespace tamrelo::ui
