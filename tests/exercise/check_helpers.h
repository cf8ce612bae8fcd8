// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// QtTest helpers for the core suites: the core speaks UTF-16 strings, QtTest
// prints QString and QStringList.

#include "fatal_error.h"
#include "memory_window.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>
#include <string_view>
#include <vector>

namespace tamrelo::test {

inline QString qs(std::u16string_view text)
{
    // The length is passed because a string view need not end in a zero; without it fromUtf16
    // would search for one past the end of the view.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline QStringList qsl(const std::vector<std::u16string> &items)
{
    QStringList list;
    for (const std::u16string &item : items)
        list << qs(item);
    return list;
}

inline std::u16string u16(const QString &text)
{
    return text.toStdU16String();
}

inline QString text(const MemoryWindow &window)
{
    return qs(window.text1().Text());
}

inline QStringList answerLog(const MemoryWindow &window)
{
    return qsl(window.list2().items());
}

inline int checkedOptions(const MemoryWindow &window)
{
    int checked = 0;
    for (Int16 i = 0; i < Controls::optionGroupSize; ++i)
        checked += window.option1(i).checked() ? 1 : 0;
    return checked;
}

// The FatalError that `action` throws, if it throws one.
template <typename Action> std::optional<FatalError> fatalErrorOf(Action &&action)
{
    // A copy of the error leaves the handler, so it outlives the catch. Other exception types pass
    // through to the caller, and an empty result means that the action ran to its end.
    try {
        action();
    } catch (const FatalError &error) {
        return error;
    }
    return std::nullopt;
}

// Compares every part of two window states, so that a failure names the part.
inline void compareStates(const WindowState &actual, const WindowState &expected)
{
    // A failed QCOMPARE returns from this function alone: the parts below the first difference are
    // not compared, and the calling test runs on unless it asks whether a check failed.
    // COMPARE_STATES does that.
    for (std::size_t i = 0; i < actual.list1.size(); ++i) {
        QCOMPARE(qsl(actual.list1[i]), qsl(expected.list1[i]));
        QCOMPARE(actual.list1Selected[i], expected.list1Selected[i]);
    }
    QCOMPARE(qsl(actual.list2), qsl(expected.list2));
    QCOMPARE(actual.list2Selected, expected.list2Selected);
    QCOMPARE(qs(actual.text), qs(expected.text));
    for (std::size_t i = 0; i < actual.checked.size(); ++i)
        QCOMPARE(actual.checked[i], expected.checked[i]);
    QCOMPARE(actual.started, expected.started);
    QCOMPARE(actual.lastItemIndex, expected.lastItemIndex);
    QCOMPARE(actual.lastOptionIndex, expected.lastOptionIndex);
}

} // namespace tamrelo::test

// Ends the calling test function at the first difference, which compareStates cannot do from
// inside. The bare return means that it fits only functions returning void, and the do-while makes
// it one statement, so it can stand in an unbraced if.
#define COMPARE_STATES(actual, expected)                                                           \
    do {                                                                                           \
        tamrelo::test::compareStates(actual, expected);                                            \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)
