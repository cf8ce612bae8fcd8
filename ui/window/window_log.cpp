// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_log.h"

namespace tamrelo::ui {

Q_LOGGING_CATEGORY(windowLog, "tamrelo.window", QtWarningMsg)

} // namespace tamrelo::ui
