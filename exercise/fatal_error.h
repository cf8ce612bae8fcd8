// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

namespace tamrelo {

// The one error that ends the program: a control operation that failed, a control
// named by an index that its group does not have, or 16-bit arithmetic that left
// its range. It is thrown at the failing statement, so the running handler stops
// right there and keeps what it had already changed. Nothing in the exercise
// catches it; the window turns it into the fatal-error report and a non-zero exit.
class FatalError : public std::runtime_error
{
public:
    // `where` names the control and operation or the computation, for example
    // "List1(1).List(57)"; `what` says what went wrong there.
    FatalError(const std::string &where, const std::string &what)
        : std::runtime_error(where + ": " + what), m_where(where)
    {}

    const std::string &where() const noexcept { return m_where; }

private:
    std::string m_where;
};

} // namespace tamrelo
