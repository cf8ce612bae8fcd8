// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "result_sink.h"

#include <QString>

namespace tamrelo::ui {

// The result to tell, from the message box's raw text (QTextDocument's) before
// and after the handler, with its line breaks as "\n" and none at the end;
// empty when there is nothing to tell.
QString announcedResult(Announce announce, const QString &before, const QString &after);

} // namespace tamrelo::ui
