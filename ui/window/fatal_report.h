// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

class QMessageBox;

namespace tamrelo {
class FatalError;
}

namespace tamrelo::ui {

// The status with which a fatal error ends the program (EX_SOFTWARE).
inline constexpr int fatalExitStatus = 70;

// The report's text: what failed, in the program's own words.
QString fatalReportText(const FatalError &error);

// The box that shows the report on a real display: the caption, the text and one
// button, "Добре", in the application's font.
std::unique_ptr<QMessageBox> fatalReportBox(const QString &text);

// Writes the report to standard error, shows it in a message box when there is a
// real display to show it on, and ends the process with fatalExitStatus. No
// handler runs after it.
[[noreturn]] void reportFatalError(const FatalError &error);

} // namespace tamrelo::ui
