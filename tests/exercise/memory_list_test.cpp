// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-memory list keeps the list behaviour that the handlers rely on.

#include "check_helpers.h"
#include "memory_list.h"

#include <QObject>
#include <QTest>

using namespace tamrelo;
using namespace tamrelo::test;
using namespace Qt::StringLiterals;

namespace {

// A list of `count` items "0", "1", ... whose click handler counts its runs and
// records the selected index it saw.
struct CountedList
{
    // The handler is set after the items are added, so `clicks` starts from 0 whatever the appends
    // do. It captures `this`, so the object has to stay where it was constructed.
    explicit CountedList(int count)
    {
        // Each text equals the item's starting position, so after a removal the remaining texts
        // still tell which items moved.
        for (int i = 0; i < count; ++i)
            list.AddItem(u16(QString::number(i)));
        list.setClickHandler([this] {
            ++clicks;
            seenIndex = list.ListIndex();
        });
    }

    // The name "L" is what the fatal errors begin with, as in "L.RemoveItem(-1)".
    MemoryList list{"L"};
    int clicks = 0;
    // -2 is not a position that a list can hold, so a handler that has not run is told apart from
    // one that saw -1 (none selected).
    Int16 seenIndex = -2;
};

} // namespace

// Each test builds its own list, so no selection or click count carries over between rows. The
// expected counts include the click that the test's own selection write causes.
class MemoryListTest : public QObject
{
    Q_OBJECT

private slots:
    void appendKeepsTheSelectionAndRunsNoHandler_data()
    {
        QTest::addColumn<int>("selected");

        QTest::addRow("none selected") << -1;
        QTest::addRow("first selected") << 0;
        QTest::addRow("last selected") << 2;
    }

    void appendKeepsTheSelectionAndRunsNoHandler()
    {
        QFETCH(int, selected);

        CountedList counted(3);
        counted.list.ListIndex(static_cast<Int16>(selected));
        counted.list.AddItem(u"ново");
        QCOMPARE(counted.list.ListIndex(), Int16(selected));
        QCOMPARE(counted.list.ListCount(), Int16{4});
        QCOMPARE(qsl(counted.list.items()), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"ново"_s}));
        // The one click comes from the ListIndex write above, which runs the handler even when it
        // writes -1; the append must add none.
        QCOMPARE(counted.clicks, 1);
    }

    // The rule behind selectedAfter: removing the selected item gives -1, removing an earlier one
    // lowers the index by one, and removing a later one leaves it alone. With 3 selected and 1
    // removed, the same item is then found at 2.
    void removeMovesLaterItemsUpAndNeverSelectsANeighbour_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("selectedAfter");

        QTest::addRow("selected one removed") << 2 << 2 << -1;
        QTest::addRow("selected first removed") << 0 << 0 << -1;
        QTest::addRow("selected last removed") << 4 << 4 << -1;
        QTest::addRow("one before the selection removed") << 3 << 1 << 2;
        QTest::addRow("first removed, last selected") << 4 << 0 << 3;
        QTest::addRow("one after the selection removed") << 1 << 3 << 1;
        // Position 0 is not before a selection of -1, so the index must stay -1 and not be lowered
        // to -2.
        QTest::addRow("none selected") << -1 << 0 << -1;
    }

    void removeMovesLaterItemsUpAndNeverSelectsANeighbour()
    {
        QFETCH(int, selected);
        QFETCH(int, removed);
        QFETCH(int, selectedAfter);

        CountedList counted(5);
        counted.list.ListIndex(static_cast<Int16>(selected));
        counted.list.RemoveItem(static_cast<Int16>(removed));

        QStringList expected{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
        // A plain QStringList does the same removal and serves as the model for the order of the
        // remaining items.
        expected.removeAt(removed);
        QCOMPARE(qsl(counted.list.items()), expected);
        QCOMPARE(counted.list.ListIndex(), Int16(selectedAfter));
        // Still the single click from the selection write: RemoveItem runs no handler, even in the
        // rows where it changes or clears the selection.
        QCOMPARE(counted.clicks, 1);
    }

    void clearLeavesAnEmptyListWithNoneSelected()
    {
        CountedList counted(3);
        counted.list.ListIndex(1);
        counted.list.Clear();
        QCOMPARE(counted.list.ListCount(), Int16{0});
        QCOMPARE(counted.list.ListIndex(), Int16{-1});
        QCOMPARE(counted.clicks, 1);
    }

    void selectionWriteRunsTheClickBeforeReturning_data()
    {
        QTest::addColumn<int>("position");

        QTest::addRow("first") << 0;
        QTest::addRow("last") << 2;
        // The new list already has none selected, so this row shows that writing the value it
        // already holds still runs the click.
        QTest::addRow("none (-1)") << -1;
    }

    void selectionWriteRunsTheClickBeforeReturning()
    {
        QFETCH(int, position);

        CountedList counted(3);
        counted.list.ListIndex(static_cast<Int16>(position));
        QCOMPARE(counted.clicks, 1);
        // The handler read ListIndex() itself, so the new position must be stored before the
        // handler is called. No event loop runs in between, so a queued call would fail the count
        // above.
        QCOMPARE(counted.seenIndex, Int16(position));
        QCOMPARE(counted.list.ListIndex(), Int16(position));
    }

    // List and RemoveItem accept 0 to count - 1, while ListIndex also accepts -1 for none. That is
    // why the lowest bad position is -1 for the first two and -2 for ListIndex.
    void badPositionIsAFatalErrorThatChangesNothing_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("position");

        QTest::addRow("List(-1)") << 3 << u"List"_s << -1;
        QTest::addRow("List(count)") << 3 << u"List"_s << 3;
        QTest::addRow("List(0) of an empty list") << 0 << u"List"_s << 0;
        QTest::addRow("RemoveItem(-1)") << 3 << u"RemoveItem"_s << -1;
        QTest::addRow("RemoveItem(count)") << 3 << u"RemoveItem"_s << 3;
        QTest::addRow("RemoveItem(-32768)") << 3 << u"RemoveItem"_s << -32768;
        QTest::addRow("ListIndex(-2)") << 3 << u"ListIndex"_s << -2;
        QTest::addRow("ListIndex(count)") << 3 << u"ListIndex"_s << 3;
        QTest::addRow("ListIndex(32767)") << 3 << u"ListIndex"_s << 32767;
        QTest::addRow("ListIndex(0) of an empty list") << 0 << u"ListIndex"_s << 0;
    }

    void badPositionIsAFatalErrorThatChangesNothing()
    {
        QFETCH(int, count);
        QFETCH(QString, operation);
        QFETCH(int, position);

        CountedList counted(count);
        // A real selection makes an unwanted change visible. An empty list has no item 1, so there
        // the selection stays -1 and the click count 0.
        if (count > 0)
            counted.list.ListIndex(1);
        // Copies taken before the bad call, for comparison once it has thrown.
        const std::vector<std::u16string> items = counted.list.items();
        const Int16 selected = counted.list.ListIndex();
        const int clicks = counted.clicks;
        const auto at = static_cast<Int16>(position);

        const auto error = fatalErrorOf([&] {
            if (operation == u"List"_s)
                (void)counted.list.List(at);
            else if (operation == u"RemoveItem"_s)
                counted.list.RemoveItem(at);
            else
                counted.list.ListIndex(at);
        });
        // QVERIFY leaves the test on failure, so the lines below may dereference `error`.
        QVERIFY(error);
        // The expected text is put together from the row: RemoveItem with -1 gives
        // "L.RemoveItem(-1)".
        QCOMPARE(QString::fromStdString(error->where()),
                 u"L."_s + operation + u'(' + QString::number(position) + u')');
        QVERIFY(QString::fromUtf8(error->what())
                    .startsWith(QString::fromStdString(error->where()) + u": "_s));

        QCOMPARE(qsl(counted.list.items()), qsl(items));
        QCOMPARE(counted.list.ListIndex(), selected);
        QCOMPARE(counted.clicks, clicks);
    }

    void countStaysASixteenBitValue()
    {
        MemoryList list("L");
        // Fills the list to the largest Int16, 32767 items, whose last position is 32766. One more
        // item would give a count that ListCount() could not return.
        for (int i = 0; i < 32767; ++i)
            list.AddItem(u"д");
        QCOMPARE(list.ListCount(), Int16{32767});
        QCOMPARE(qs(list.List(32766)), u"д"_s);

        const auto error = fatalErrorOf([&] { list.AddItem(u"д"); });
        QVERIFY(error);
        QCOMPARE(QString::fromStdString(error->where()), u"L.AddItem"_s);
        // The refused append must leave the list as it was, not throw after adding the item.
        QCOMPARE(list.ListCount(), Int16{32767});
    }
};

QTEST_GUILESS_MAIN(MemoryListTest)
#include "memory_list_test.moc"
