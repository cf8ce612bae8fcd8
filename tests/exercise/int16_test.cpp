// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checked 16-bit arithmetic at its boundaries. checkedAdd is also the increment
// of List1_Click's loop counter: its bound is lastOptionIndex, which Form_Load
// always sets to 5, so the handler itself can never reach that overflow; the
// "32767 + 1" row is the computation that guards it.

#include "fatal_error.h"
#include "int16.h"

#include <QObject>
#include <QTest>

#include <limits>

using namespace tamrelo;
using namespace Qt::StringLiterals;

namespace {

// The name passed to the checked functions, which outcome() then looks for in the error. The
// message test spells the same text out again, so the two must change together.
const char *const where = "List1_Click: i + 1";

// The result as a number, or "overflow" when the computation threw FatalError
// naming `where` (any other FatalError is shown as it is and fails the row).
template <typename Computation> QString outcome(Computation computation)
{
    try {
        // Numbers become decimal text so that one string column can expect either a value or
        // "overflow". Exceptions other than FatalError pass through to Qt Test.
        return QString::number(computation());
    } catch (const FatalError &error) {
        return error.where() == where ? u"overflow"_s : QString::fromUtf8(error.what());
    }
}

} // namespace

class Int16Test : public QObject
{
    Q_OBJECT

private slots:
    // Rows come in pairs around each edge: the last result that fits, then the first that does
    // not, as with 32766 + 1 = 32767 and 32767 + 1. Values are streamed in the order of the
    // columns and must have exactly their types, hence the QChar(...) around each operator.
    void addAndSubtractStopOutsideSixteenBits_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<QChar>("operation");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("expected");
        QTest::addRow("32767 + 1 overflows") << 32767 << QChar(u'+') << 1 << u"overflow"_s;
        QTest::addRow("32766 + 1 = 32767") << 32766 << QChar(u'+') << 1 << u"32767"_s;
        QTest::addRow("-32768 + -1 overflows") << -32768 << QChar(u'+') << -1 << u"overflow"_s;
        QTest::addRow("-32767 + -1 = -32768") << -32767 << QChar(u'+') << -1 << u"-32768"_s;
        QTest::addRow("32767 + 32767 overflows") << 32767 << QChar(u'+') << 32767 << u"overflow"_s;
        // The true sum is -65536, whose low sixteen bits are all zero: arithmetic that wrapped
        // would give a harmless-looking 0 here.
        QTest::addRow("-32768 + -32768 overflows")
            << -32768 << QChar(u'+') << -32768 << u"overflow"_s;
        QTest::addRow("32767 + -32768 = -1") << 32767 << QChar(u'+') << -32768 << u"-1"_s;
        QTest::addRow("5 + 1 = 6, List1_Click's last step") << 5 << QChar(u'+') << 1 << u"6"_s;
        QTest::addRow("0 - 1 = -1, an empty list's last position")
            << 0 << QChar(u'-') << 1 << u"-1"_s;
        QTest::addRow("50 - 1 = 49") << 50 << QChar(u'-') << 1 << u"49"_s;
        QTest::addRow("-32768 - 1 overflows") << -32768 << QChar(u'-') << 1 << u"overflow"_s;
        QTest::addRow("-32767 - 1 = -32768") << -32767 << QChar(u'-') << 1 << u"-32768"_s;
        QTest::addRow("32767 - -1 overflows") << 32767 << QChar(u'-') << -1 << u"overflow"_s;
        QTest::addRow("32766 - -1 = 32767") << 32766 << QChar(u'-') << -1 << u"32767"_s;
        QTest::addRow("-32768 - -32768 = 0") << -32768 << QChar(u'-') << -32768 << u"0"_s;
        // -32768 has no positive counterpart in sixteen bits, so subtraction cannot be done by
        // negating b first. This row must overflow, since 0 + 32768 is too large, while the row
        // above, with the same b, must give 0.
        QTest::addRow("0 - -32768 overflows") << 0 << QChar(u'-') << -32768 << u"overflow"_s;
    }

    void addAndSubtractStopOutsideSixteenBits()
    {
        QFETCH(int, a);
        QFETCH(QChar, operation);
        QFETCH(int, b);
        QFETCH(QString, expected);

        // The casts lose nothing as long as rows keep a and b within -32768 to 32767; a larger
        // operand would be narrowed before the checked function saw it.
        const auto x = static_cast<Int16>(a);
        const auto y = static_cast<Int16>(b);
        QCOMPARE(outcome([&] {
                     return operation == u'+' ? checkedAdd(x, y, where) : checkedSub(x, y, where);
                 }),
                 expected);
    }

    void checkedCountStopsAboveSixteenBits_data()
    {
        QTest::addColumn<qulonglong>("count");
        QTest::addColumn<QString>("expected");

        QTest::addRow("0") << qulonglong{0} << u"0"_s;
        QTest::addRow("32767") << qulonglong{32767} << u"32767"_s;
        QTest::addRow("32768 overflows") << qulonglong{32768} << u"overflow"_s;
        // 65536 is 2^16, so a check made after narrowing to sixteen bits would see 0 and accept
        // it. The range has to be tested on the full-width count.
        QTest::addRow("65536 overflows, not wrapped to 0") << qulonglong{65536} << u"overflow"_s;
        QTest::addRow("largest size overflows")
            << qulonglong{std::numeric_limits<std::size_t>::max()} << u"overflow"_s;
    }

    void checkedCountStopsAboveSixteenBits()
    {
        QFETCH(qulonglong, count);
        QFETCH(QString, expected);

        QCOMPARE(outcome([&] { return checkedCount(static_cast<std::size_t>(count), where); }),
                 expected);
    }

    void overflowMessageNamesTheComputation()
    {
        // The error is caught here and not through outcome(), which would reduce it to "overflow"
        // and lose the message under test.
        try {
            checkedAdd(32767, 1, where);
            // Without this line the test would pass when nothing is thrown.
            QFAIL("no FatalError");
        } catch (const FatalError &error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith(u"List1_Click: i + 1: "_s), qPrintable(message));
            QVERIFY2(message.contains(u"32768"_s), qPrintable(message));
        }
    }
};

QTEST_GUILESS_MAIN(Int16Test)
#include "int16_test.moc"
