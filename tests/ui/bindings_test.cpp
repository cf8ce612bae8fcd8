// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control operations over real widgets, one binding at a time, with the
// widget's own notifications watched: a change made through a binding must never
// reach them, since they are what runs the handlers.

#include "fatal_error.h"
#include "list_binding.h"
#include "option_binding.h"
#include "task_text.h"
#include "text_binding.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <string>

using tamrelo::FatalError;
using tamrelo::Int16;
using tamrelo::ui::ListBinding;
using tamrelo::ui::OptionBinding;
using tamrelo::ui::TextBinding;

// Drives the list, message box and option button bindings over live Qt widgets, and compares what
// a binding reports with what the widget itself holds. Most list and option cases follow one path:
// put the widget into a state directly, empty or attach the signal spies, act through the binding,
// then check the state and the spies. The message box cases write text, read it back and look at
// the underlying document instead. Rows come from the paired data slots, and the metatype declared
// here lets std::u16string be a column type in them.
Q_DECLARE_METATYPE(std::u16string)

namespace {

// A word list of `count` items "слово 0", "слово 1", ..., a binding over it that
// counts its click runs, and spies on the signals that would run handlers.
struct ListFixture
{
    // Each word ends in a single character counted up from '0', so the words are distinct digits
    // for up to ten items. The spies are already attached while this body runs, so anything the
    // filling emits is recorded until selectAndMakeCurrent() empties them.
    explicit ListFixture(int count)
    {
        for (int i = 0; i < count; ++i)
            binding.AddItem(u"слово " + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    }

    // Brings the widget into a state where the selected and the current row may differ, then
    // forgets the signals that caused. It does not reset clicks, so a test that later expects 0
    // also requires that this direct change ran no click.
    void selectAndMakeCurrent(int selected, int current)
    {
        widget.setCurrentRow(selected);
        // setCurrentRow() selects the row as well as making it current; NoUpdate then moves only
        // the current index. With selected 1 and current 3, row 1 stays selected while row 3
        // becomes current.
        if (current != selected)
            widget.selectionModel()->setCurrentIndex(widget.model()->index(current, 0),
                                                     QItemSelectionModel::NoUpdate);
        selectionChanged.clear();
        currentChanged.clear();
    }

    // Holds only if nothing was emitted since the spies were last emptied, so call
    // selectAndMakeCurrent() before the operation under test.
    bool quiet() const { return selectionChanged.isEmpty() && currentChanged.isEmpty(); }

    // Members are built in declaration order: the binding and both spies take this widget, so it
    // must stay above them. It is also destroyed after them.
    QListWidget widget;
    int clicks = 0;
    // Starts at -2, which is neither a row nor the -1 for no selection, so a click that never ran
    // cannot pass for one that saw a valid index.
    Int16 selectedAtClick = -2;
    // The callback reads the index back through the binding while the click is running, recording
    // what a handler would see at that moment.
    ListBinding binding{widget, "List1(0)", [this] {
                            ++clicks;
                            selectedAtClick = binding.ListIndex();
                        }};
    QSignalSpy selectionChanged{&widget, &QListWidget::itemSelectionChanged};
    QSignalSpy currentChanged{&widget, &QListWidget::currentRowChanged};
};

} // namespace

// Qt Test calls each test slot once per row of the slot with the same name plus _data. Every row
// builds its own widgets, so no state passes from one row to the next.
class BindingsTest : public QObject
{
    Q_OBJECT

private slots:
    void removingAnItemNeverMovesTheSelectionToAnother_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("removed");
        // The expected index follows from the other columns: -1 if the selected item itself goes,
        // one less if an earlier item goes (3 with row 1 removed gives 2), and otherwise
        // unchanged.
        QTest::addColumn<int>("selectedAfter");
        QTest::addRow("selected first item removed") << 0 << 0 << 0 << -1;
        QTest::addRow("selected middle item removed") << 2 << 2 << 2 << -1;
        QTest::addRow("selected last item removed") << 4 << 4 << 4 << -1;
        QTest::addRow("item before the selected one removed") << 3 << 3 << 1 << 2;
        QTest::addRow("item after the selected one removed") << 1 << 1 << 3 << 1;
        QTest::addRow("nothing selected, first item removed") << -1 << -1 << 0 << -1;
        QTest::addRow("current item without selection removed") << -1 << 2 << 2 << -1;
        // Here the current row goes while the selection is elsewhere. The current row must end up
        // on the selected row 1, not on a neighbour of the removed row 3.
        QTest::addRow("current item removed, another one selected") << 1 << 3 << 3 << 1;
    }

    // When its current row is removed, a Qt item view picks a neighbour as the new current item by
    // itself. The checks here require that neither the selection nor a signal betrays such a move.
    void removingAnItemNeverMovesTheSelectionToAnother()
    {
        QFETCH(int, selected);
        QFETCH(int, current);
        QFETCH(int, removed);
        QFETCH(int, selectedAfter);
        ListFixture list(5);
        list.selectAndMakeCurrent(selected, current);
        QCOMPARE(list.binding.ListIndex(), selected);

        list.binding.RemoveItem(static_cast<Int16>(removed));
        QCOMPARE(list.binding.ListCount(), 4);
        QCOMPARE(list.binding.ListIndex(), selectedAfter);
        QCOMPARE(list.widget.selectedItems().size(), selectedAfter < 0 ? 0 : 1);
        // The current row must agree with the selection after a removal, even in the rows where
        // the two differed before it.
        QCOMPARE(list.widget.currentRow(), selectedAfter);
        // The later items moved up.
        for (Int16 i = 0; i < 4; ++i) {
            // With row 1 removed, positions 0, 1, 2 and 3 must show words 0, 2, 3 and 4.
            const int original = i < removed ? i : i + 1;
            QCOMPARE(list.binding.List(i),
                     u"слово " + std::u16string(1, char16_t(u'0' + original)));
        }
        QVERIFY(list.quiet());
        QCOMPARE(list.clicks, 0);
    }

    void appendingKeepsTheSelectionAndTheText_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<std::u16string>("text");
        QTest::addRow("nothing selected") << -1 << std::u16string(u"ефимерен");
        QTest::addRow("an item selected") << 1 << std::u16string(u"ефимерен");
        // The first letter takes two UTF-16 units, so a conversion that handled units one at a
        // time could damage it.
        QTest::addRow("text outside the basic plane") << 1 << std::u16string(u"𝔸 и б");
    }

    void appendingKeepsTheSelectionAndTheText()
    {
        QFETCH(int, selected);
        QFETCH(std::u16string, text);
        ListFixture list(3);
        list.selectAndMakeCurrent(selected, selected);
        list.binding.AddItem(text);
        QCOMPARE(list.binding.ListCount(), 4);
        QCOMPARE(list.binding.List(3), text);
        QCOMPARE(list.binding.ListIndex(), selected);
        QVERIFY(list.quiet());
        QCOMPARE(list.clicks, 0);
    }

    // The selection sits in the middle beforehand, so clearing has both a selected and a current
    // row to drop without a signal.
    void removingAllLeavesNothingSelectedOrCurrent()
    {
        ListFixture list(5);
        list.selectAndMakeCurrent(2, 2);
        list.binding.Clear();
        QCOMPARE(list.binding.ListCount(), 0);
        QCOMPARE(list.binding.ListIndex(), -1);
        QCOMPARE(list.widget.currentRow(), -1);
        QVERIFY(list.quiet());
        QCOMPARE(list.clicks, 0);
    }

    void writingTheSelectedIndexRunsTheClickOnceBeforeReturning_data()
    {
        QTest::addColumn<int>("selectedBefore");
        QTest::addColumn<int>("written");
        QTest::addRow("first item, nothing selected") << -1 << 0;
        QTest::addRow("another item") << 2 << 4;
        // Writing the index that is already selected still has to run the click, so the binding
        // cannot skip a write that changes nothing. Writing -1 counts as a click too.
        QTest::addRow("the selected item again") << 2 << 2;
        QTest::addRow("none") << 2 << -1;
    }

    void writingTheSelectedIndexRunsTheClickOnceBeforeReturning()
    {
        QFETCH(int, selectedBefore);
        QFETCH(int, written);
        ListFixture list(5);
        list.selectAndMakeCurrent(selectedBefore, selectedBefore);
        list.binding.ListIndex(static_cast<Int16>(written));
        // No event loop runs between the write and this check, so a click that was merely queued
        // would still count as 0.
        QCOMPARE(list.clicks, 1);
        // The new index must already be in place when the click runs, not just after the write
        // returns.
        QCOMPARE(list.selectedAtClick, written);
        QCOMPARE(list.binding.ListIndex(), written);
        QCOMPARE(list.widget.currentRow(), written);
        QVERIFY(list.selectionChanged.isEmpty());
    }

    void positionsOutsideTheListAreFatal_data()
    {
        // Valid positions run from 0 to items - 1. Writing ListIndex also accepts -1 for no
        // selection, so its first invalid value below the range is -2.
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("position");
        QTest::addRow("item text past the end") << 3 << "List" << 3;
        QTest::addRow("item text at -1") << 3 << "List" << -1;
        QTest::addRow("item text of an empty list") << 0 << "List" << 0;
        QTest::addRow("removing past the end") << 3 << "RemoveItem" << 3;
        QTest::addRow("removing at -1") << 3 << "RemoveItem" << -1;
        QTest::addRow("selecting past the end") << 3 << "ListIndex" << 3;
        QTest::addRow("selecting below -1") << 3 << "ListIndex" << -2;
        QTest::addRow("selecting in an empty list") << 0 << "ListIndex" << 0;
    }

    void positionsOutsideTheListAreFatal()
    {
        QFETCH(int, items);
        QFETCH(QString, operation);
        QFETCH(int, position);
        ListFixture list(items);
        const auto at = static_cast<Int16>(position);
        // The row names the operation by its key here. A name missing from the map makes at()
        // throw std::out_of_range, which the FatalError handler does not catch, so a mistyped row
        // cannot pass.
        const std::map<QString, std::function<void()>> operations{
            {"List", [&] { list.binding.List(at); }},
            {"RemoveItem", [&] { list.binding.RemoveItem(at); }},
            {"ListIndex", [&] { list.binding.ListIndex(at); }},
        };
        try {
            operations.at(operation)();
            QFAIL("no FatalError");
        } catch (const FatalError &error) {
            // The error must name the control as given to the binding, the operation and the
            // position, for example List1(0).RemoveItem(3).
            QCOMPARE(QString::fromStdString(error.where()),
                     QStringLiteral("List1(0).%1(%2)").arg(operation).arg(position));
        }
        // A rejected call must leave the list at its old length and run no click.
        QCOMPARE(list.binding.ListCount(), items);
        QCOMPARE(list.clicks, 0);
    }

    void messageBoxKeepsCrLfBreaks_data()
    {
        QTest::addColumn<std::u16string>("written");
        QTest::addColumn<std::u16string>("read");
        // Builds a row whose text must read back exactly as written; only the lone line feed row
        // expects a different text.
        const auto same = [](std::u16string_view text) {
            return std::make_pair(std::u16string(text), std::u16string(text));
        };
        const std::pair<const char *, std::pair<std::u16string, std::u16string>> rows[] = {
            {"task text", same(tamrelo::taskText)},
            {"empty", same(u"")},
            {"no break at the end", same(u"контракт : договор\r\nпакт")},
            {"empty lines", same(u"\r\n\r\nа\r\n\r\n")},
            {"no-break space and tab stay", same(u"а\u00a0б\tв\r\n")},
            {"text outside the basic plane", same(u"𝔸 : б\r\n")},
            {"long line that wraps",
             same(u"Проектът да предоставя възможност на потребителя да посочва релация. При "
                  u"всяко посочване да се изтрива съответния синоним от списъка. \r\n")},
            {"lone line feed reads back as CR LF", {u"а\nб", u"а\r\nб"}},
        };
        for (const auto &[name, texts] : rows)
            QTest::addRow("%s", name) << texts.first << texts.second;
    }

    // QTextDocument::toPlainText() turns a no-break space into an ordinary one, so the row holding
    // U+00A0 fails if the binding passes that result on as it is.
    void messageBoxKeepsCrLfBreaks()
    {
        QFETCH(std::u16string, written);
        QFETCH(std::u16string, read);
        QPlainTextEdit widget;
        // The narrow fixed width makes the long row wrap on screen. Wrapping must add no break to
        // the text read back.
        widget.setFixedSize(449, 121);
        widget.show();
        TextBinding binding(widget);
        binding.Text(written);
        QCOMPARE(binding.Text(), read);
        // Every CR LF shows as a line break, and nothing else does.
        qsizetype breaks = 0;
        for (std::size_t at = read.find(u"\r\n"); at != std::u16string::npos;
             at = read.find(u"\r\n", at + 2))
            ++breaks;
        // Blocks are paragraphs, not wrapped screen lines, and an empty document still has one.
        // Four CR LF pairs therefore give five blocks, the last one empty.
        QCOMPARE(widget.blockCount(), breaks + 1);
        QVERIFY(!widget.toPlainText().contains(u'\r'));

        // Read and written back unchanged, the text keeps its lines.
        binding.Text(binding.Text());
        QCOMPARE(binding.Text(), read);
    }

    // The handlers write most texts as the text before with a new end. Whatever the
    // binding does with such a write, the box must end up as a fresh write of the
    // whole text leaves it: the same document, shown from the first line, with the
    // cursor at the start and nothing selected.
    void messageBoxAfterASecondWriteEqualsAFreshWrite_data()
    {
        // Some rows extend the first text and others do not. In "CR written, then LF" the added
        // part would start inside a CR LF pair; in "lone LF written" the first text is no prefix
        // of the second, although its read-back form is.
        QTest::addColumn<std::u16string>("first");
        QTest::addColumn<std::u16string>("second");
        const std::pair<const char *, std::pair<std::u16string, std::u16string>> rows[] = {
            {"a line added", {u"контракт : договор\r\n", u"контракт : договор\r\nпакт\r\n"}},
            {"the last line continued", {u"а\r\nб", u"а\r\nбв\r\n"}},
            {"CR written, then LF", {u"а\r", u"а\r\nб"}},
            {"lone LF written, then CR LF", {u"а\n", u"а\r\nб"}},
            {"line separator kept before", {u"а\u2028", u"а\r\nб"}},
            {"the same text again", {u"а\r\n", u"а\r\n"}},
            {"a shorter text", {u"а\r\nб\r\n", u"а\r\n"}},
            {"a change in the middle", {u"аб\r\n", u"ав\r\nг"}},
            {"the task text, then a report",
             {std::u16string(tamrelo::taskText), u"Грешно въведени:\r\n"}},
        };
        for (const auto &[name, texts] : rows)
            QTest::addRow("%s", name) << texts.first << texts.second;
    }

    void messageBoxAfterASecondWriteEqualsAFreshWrite()
    {
        QFETCH(std::u16string, first);
        QFETCH(std::u16string, second);
        QPlainTextEdit fresh;
        // A temporary binding is enough, because the text stays in the widget after the binding is
        // gone.
        TextBinding(fresh).Text(second);

        QPlainTextEdit widget;
        widget.setFixedSize(449, 121);
        widget.show();
        TextBinding binding(widget);
        binding.Text(first);
        // The pupil has read to the end and selected something.
        widget.moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
        // Scrolls away from the top so that the later check for 0 means something. If the text
        // fits the box, the maximum is 0 and this changes nothing.
        widget.verticalScrollBar()->setValue(widget.verticalScrollBar()->maximum());

        binding.Text(second);
        // Raw text is compared because toPlainText() gives a line feed for both a line separator
        // and a paragraph break, which would hide a U+2028 left over from the first write.
        QCOMPARE(widget.document()->toRawText(), fresh.document()->toRawText());
        QCOMPARE(binding.Text(), TextBinding(fresh).Text());
        QCOMPARE(widget.textCursor().position(), 0);
        QVERIFY(!widget.textCursor().hasSelection());
        QCOMPARE(widget.verticalScrollBar()->value(), 0);
    }

    // As the check writes its report: read, add a line, write back, fifty times.
    void messageBoxGrowingLineByLineShowsEveryLine()
    {
        QPlainTextEdit widget;
        TextBinding binding(widget);
        const std::u16string line = u"популярен : договор\r\n";
        // The expected text grows apart from the widget, so a break lost or doubled in any single
        // round trip shows in the final comparison.
        std::u16string expected = u"Грешно въведени:\r\n";
        binding.Text(expected);
        for (int i = 0; i < 50; ++i) {
            binding.Text(binding.Text() + line);
            expected += line;
        }
        QCOMPARE(binding.Text(), expected);
        // One heading and fifty added lines make 51 breaks, and the empty block after the last
        // break brings the count to 52.
        QCOMPARE(widget.blockCount(), 52);
    }

    void optionValueChangesTheCheckSilently()
    {
        // The parent owns the buttons and is declared first, so they outlive the group and the
        // bindings that refer to them.
        QWidget parent;
        QButtonGroup group;
        group.setExclusive(true);
        std::vector<std::unique_ptr<OptionBinding>> bindings;
        QRadioButton *buttons[3];
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new QRadioButton(QStringLiteral("дума %1").arg(i), &parent);
            // The id equals the array index, so checkedId() can be compared with a position
            // directly; it is -1 when no button is checked.
            group.addButton(buttons[i], i);
            bindings.push_back(std::make_unique<OptionBinding>(*buttons[i], group));
        }
        // Checked before the spies exist, so this change is not among the signals they record.
        buttons[1]->setChecked(true);
        QSignalSpy toggled(&group, &QButtonGroup::idToggled);
        QSignalSpy clicked(&group, &QButtonGroup::idClicked);
        QSignalSpy buttonToggled(buttons[1], &QAbstractButton::toggled);

        // Qt ignores setChecked(false) on the checked button of an exclusive group, so the binding
        // needs more than that plain call to leave the group with nothing checked.
        bindings[1]->Value(false);
        QVERIFY(!buttons[1]->isChecked());
        QCOMPARE(group.checkedId(), -1);
        bindings[0]->Value(false); // already unchecked
        QCOMPARE(group.checkedId(), -1);
        QVERIFY(toggled.isEmpty() && clicked.isEmpty() && buttonToggled.isEmpty());

        bindings[2]->Value(true);
        QCOMPARE(group.checkedId(), 2);
        QVERIFY(toggled.isEmpty() && clicked.isEmpty());
        QCOMPARE(bindings[2]->Caption(), u"дума 2");

        // The group is exclusive still: the pupil's check unchecks the others.
        buttons[0]->click();
        QCOMPARE(group.checkedId(), 0);
        QVERIFY(!buttons[2]->isChecked());
        QCOMPARE(toggled.size(), 2); // 2 off, 0 on
    }
};

// Supplies main() with an application object, which the widgets need, and runs the slots. The moc
// output is included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(BindingsTest)
#include "bindings_test.moc"
