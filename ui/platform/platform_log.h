// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace tamrelo::ui {

// The platform room's logging category, "tamrelo.platform": each workaround of
// a desktop, of Qt or of fontconfig says at info level whether it engaged and
// why, once, when it decides (at start). Off by default, as Qt's own info
// messages are; QT_LOGGING_RULES='tamrelo.*=true' shows them, and the other
// rooms' categories, on standard error (docs/workarounds.md).
Q_DECLARE_LOGGING_CATEGORY(platformLog)

} // namespace tamrelo::ui
