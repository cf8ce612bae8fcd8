// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The only place where the exercise's UTF-16 strings meet QString.

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace tamrelo::ui {

inline QString toQString(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

inline std::u16string toU16String(const QString &text)
{
    return text.toStdU16String();
}

} // namespace tamrelo::ui
