// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pupil's actions with mouse and keyboard, and the handlers they run: which
// action runs which handler with which index, how often, and what the controls
// show afterwards.

#include "application.h"
#include "task_text.h"
#include "window_fixture.h"
#include "word_bank.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

using tamrelo::test::OperationLog;
using tamrelo::test::WindowFixture;

namespace {

// Plays the pupil's mouse and keyboard on a real window and checks the widgets, the message box
// and the log of control operations afterwards. A test builds its own WindowFixture, waits for
// open(), acts, then compares; nothing carries over to the next one. A function ending in _data
// supplies the rows that its namesake fetches with QFETCH. Handlers are not watched directly:
// their runs are counted by log entries they leave, such as the uncheck of Option1(0) for
// List1_Click. The last two tests make a control throw and check that the error sink hears of it
// once and play stops.
QString baseWord(int index)
{
    return QString::fromStdU16String(
        std::u16string(tamrelo::WordBank::baseWords[static_cast<std::size_t>(index)]));
}

// Ends in a bare line feed because it is compared with fixture.text(), where a line break is one
// character; comparisons with controlText() spell out CR LF instead.
const QString checkHeading = QStringLiteral("Грешно въведени:\n");
// Has no line break, so the same constant fits both text() and controlText().
const QString clearPrompt = QStringLiteral("Направете своя ибор!");

// Return is the main key and Enter the keypad one; Qt gives them different key codes, so both are
// tried.
enum class Press { Mouse, Space, Return, Enter };

// Operates a button in one of four ways. The keyboard ways set the focus first and send the key to
// the button itself; the mouse way leaves the focus to the click.
void press(QAbstractButton *button, Press how)
{
    switch (how) {
    case Press::Mouse:
        // Eight pixels from the left edge at half height lands on an option button's indicator,
        // and inside a command button as well.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        return;
    case Press::Space:
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        return;
    case Press::Return:
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        return;
    case Press::Enter:
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        return;
    }
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a Press value in the data table. The macro has to stand
// at global scope, hence after the unnamed namespace closes.
Q_DECLARE_METATYPE(Press)

class BehaviourTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the application is set up before any window
    // is made.
    void initTestCase() { tamrelo::ui::setUpApplication(); }

    // Two rows for each button, twelve in all, pairing a place in the column with the index its
    // handler must get.
    void optionButtonsTopToBottomPassTheirIndexes_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("index");
        QTest::addColumn<Press>("how");
        // Read as place to index, top to bottom: the fourth button down (position 3) is
        // Option1(0), and the fifth is Option1(5). The order on screen is not the index order, so
        // a handler that passed the place instead of the index would fail here.
        const int indexes[] = {1, 2, 3, 0, 5, 4};
        for (int position = 0; position < 6; ++position) {
            // Row names are built with a printf-style format, so the Cyrillic word is passed as
            // UTF-8 bytes; the QByteArray keeps them alive for both rows.
            const QByteArray word = baseWord(indexes[position]).toUtf8();
            QTest::addRow("%d. %s by mouse", position + 1, word.constData())
                << position << indexes[position] << Press::Mouse;
            QTest::addRow("%d. %s by Space", position + 1, word.constData())
                << position << indexes[position] << Press::Space;
        }
    }

    // Finds the buttons by where they stand instead of by object name, so a caption, a place and
    // an index that do not belong together are caught.
    void optionButtonsTopToBottomPassTheirIndexes()
    {
        QFETCH(int, position);
        QFETCH(int, index);
        QFETCH(Press, how);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QList<QRadioButton *> column = fixture.window().findChildren<QRadioButton *>();
        // findChildren gives the buttons in the order of the object tree, which need not be the
        // order on screen. y() is measured within the parent.
        std::sort(column.begin(), column.end(),
                  [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        QCOMPARE(column.size(), 6);
        QRadioButton *button = column.at(position);
        QCOMPARE(button->text(), baseWord(index));

        // With no word selected Option1_Click would write nothing, and the index it got could not
        // be read from the message box.
        fixture.clickWord(QStringLiteral("договор"));
        press(button, how);
        QVERIFY(button->isChecked());
        // The relation line names the base word of the index that Option1_Click got.
        QCOMPARE(fixture.text(), baseWord(index) + QStringLiteral(" : договор\n"));
    }

    // Eight rows: two buttons by four ways of pressing. With no relation made yet, the check
    // writes its heading alone and the clear writes its prompt, so the text tells which command
    // ran.
    void commandButtonsPassTheirIndexes_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<Press>("how");
        QTest::addColumn<QString>("text");
        const struct
        {
            const char *name;
            Press how;
        } ways[] = {{"mouse", Press::Mouse},
                    {"Space", Press::Space},
                    {"Return", Press::Return},
                    {"Enter", Press::Enter}};
        for (const auto &way : ways) {
            QTest::addRow("left Провери, index 1, by %s", way.name)
                << true << way.how << checkHeading;
            QTest::addRow("right Чисти, index 0, by %s", way.name)
                << false << way.how << clearPrompt;
        }
    }

    // Identifies the two buttons by place from left to right, then confirms the handler twice: by
    // the text and by an operation of its own in the log.
    void commandButtonsPassTheirIndexes()
    {
        QFETCH(bool, left);
        QFETCH(Press, how);
        QFETCH(QString, text);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QList<QPushButton *> row = fixture.window().findChildren<QPushButton *>();
        std::sort(row.begin(), row.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        QCOMPARE(row.size(), 2);
        press(row.at(left ? 0 : 1), how);
        QCOMPARE(fixture.text(), text);
        // The log also covers loading the window, so these counts hold as long as the start
        // neither counts List2 nor clears List1(0). A check of an empty answer log counts it once;
        // a clear empties the word list once.
        QCOMPARE(fixture.log().count(QStringLiteral("List2.ListCount")), left ? 1 : 0);
        QCOMPARE(fixture.log().count(QStringLiteral("List1(0).Clear")), left ? 0 : 1);
    }

    // Starting with "въображаем" (row 3) selected.
    void eachSelectionChangeRunsList1ClickOnce_data()
    {
        // A row fills one of clicked, key and typed; an empty string or 0 marks the others unused.
        // The row column is the place expected to be current afterwards, and runs the List1_Click
        // runs added by the action.
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("runs");
        QTest::addRow("click on another word") << "договор" << 0 << "" << 5 << 1;
        // Clicking what is already selected changes nothing, so no run is expected.
        QTest::addRow("click on the selected word") << "въображаем" << 0 << "" << 3 << 0;
        QTest::addRow("Down") << "" << int(Qt::Key_Down) << "" << 4 << 1;
        QTest::addRow("Up") << "" << int(Qt::Key_Up) << "" << 2 << 1;
        // The list holds 50 words, so the last row is 49.
        QTest::addRow("End") << "" << int(Qt::Key_End) << "" << 49 << 1;
        QTest::addRow("Home") << "" << int(Qt::Key_Home) << "" << 0 << 1;
        QTest::addRow("typing the first letter of a word") << "" << 0 << "н" << 18 << 1;
    }

    // Checks the count and the row together: a list that moved its current word without running
    // the handler, or ran it twice for one move, would fail.
    void eachSelectionChangeRunsList1ClickOnce()
    {
        QFETCH(QString, clicked);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(int, runs);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        fixture.clickWord(QStringLiteral("въображаем"));
        // The starting click is itself a run, so the baseline is 1; a click on the selected word
        // must leave the total at 1 + 0, and Down must raise it to 1 + 1.
        QCOMPARE(fixture.log().list1Clicks(), 1);
        QCOMPARE(fixture.list()->currentRow(), 3);

        // The last branch takes the first character of typed, so a row without clicked and key has
        // to give one.
        if (!clicked.isEmpty())
            fixture.clickWord(clicked);
        else if (key != 0)
            QTest::keyClick(fixture.list(), Qt::Key(key));
        else // the key of a Cyrillic letter is its capital's code point
            QTest::sendKeyEvent(QTest::Click, fixture.list(),
                                Qt::Key(typed.toUpper().at(0).unicode()), typed, Qt::NoModifier);
        QCOMPARE(fixture.log().list1Clicks(), 1 + runs);
        QCOMPARE(fixture.list()->currentRow(), row);
        // Qt keeps the current item and the selection apart; both must name the same single word.
        QCOMPARE(fixture.list()->selectedItems(),
                 QList<QListWidgetItem *>{fixture.list()->currentItem()});
    }

    // However the focus reaches the word list (it has no current word then), the
    // first Down selects the first word with one List1_Click, and each Down or Up
    // after it moves the selection by one word. The keys go to the window, as the
    // keyboard sends them, or straight to the control with the focus.
    void firstDownInTheListSelectsTheFirstWord_data()
    {
        // tabs is the number of Tab presses needed to reach the word list from the control that
        // has the focus at start.
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("toWindow");
        QTest::addRow("Tab twice from the message box, keys to the window") << false << 2 << true;
        QTest::addRow("Tab twice from the message box, keys to the list") << false << 2 << false;
        QTest::addRow("Shift+Tab four times from the message box, keys to the window")
            << true << 4 << true;
    }

    void firstDownInTheListSelectsTheFirstWord()
    {
        QFETCH(bool, backwards);
        QFETCH(int, tabs);
        QFETCH(bool, toWindow);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        // A key sent to the QWindow is routed to the focus widget by Qt, as real input is;
        // otherwise the target is looked up on each press, since Tab moves the focus between
        // presses.
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            if (toWindow)
                QTest::keyClick(fixture.window().windowHandle(), k, modifiers);
            else
                QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        };
        for (int i = 0; i < tabs; ++i)
            key(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), fixture.list());
        // Reaching the list by Tab alone must select nothing: row -1 means no current word, and no
        // handler has run.
        QCOMPARE(fixture.list()->currentRow(), -1);
        QVERIFY(fixture.list()->selectedItems().isEmpty());
        QCOMPARE(fixture.log().list1Clicks(), 0);

        const struct
        {
            Qt::Key key;
            int row;
            const char16_t *word;
        } steps[] = {{Qt::Key_Down, 0, u"абсолвент"},
                     {Qt::Key_Down, 1, u"адаптация"},
                     {Qt::Key_Up, 0, u"абсолвент"}};
        // Runs are totals since the start: 1, 2 and 3 after the three steps, because Tab added
        // none.
        int runs = 0;
        for (const auto &step : steps) {
            key(step.key);
            ++runs;
            QCOMPARE(fixture.list()->currentRow(), step.row);
            QCOMPARE(fixture.list()->selectedItems(),
                     QList<QListWidgetItem *>{fixture.list()->currentItem()});
            QCOMPARE(fixture.list()->currentItem()->text(), QString::fromUtf16(step.word));
            QCOMPARE(fixture.log().list1Clicks(), runs);
        }
    }

    // Checking another base word unchecks the one left behind; only the check runs
    // Option1_Click. Every run of it begins by reading List1(0)'s selected index,
    // so those reads count the runs.
    void onlyTheNewCheckRunsOption1Click_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("click on another base word") << "mouse";
        QTest::addRow("Space on another base word") << "Space";
        QTest::addRow("Down moves the check to the next base word") << "Down";
    }

    // The first relation checks Option1(0) and uses up the selected word; the second check then
    // finds no word selected, which leaves the handler's run as the thing to observe.
    void onlyTheNewCheckRunsOption1Click()
    {
        QFETCH(QString, how);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        fixture.clickWord(QStringLiteral("договор"));
        fixture.clickOption(0);
        QVERIFY(fixture.option(0)->isChecked());
        const QString text = fixture.text();
        // Entries are compared whole, so this matches reads of the selected index and not writes,
        // which are logged with "=" and the position.
        const QString read = QStringLiteral("List1(0).ListIndex");
        // Taken after the first relation, whose own read is already in the log.
        const qsizetype runs = fixture.log().count(read);

        // "кратковременен", Option1(5), stands right below "контракт", Option1(0).
        if (how == u"mouse") {
            fixture.clickOption(5);
        } else if (how == u"Space") {
            press(fixture.option(5), Press::Space);
        } else {
            fixture.option(0)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(fixture.option(0), Qt::Key_Down);
        }
        QVERIFY(fixture.option(5)->isChecked());
        QVERIFY(!fixture.option(0)->isChecked());
        // One more read means one run. Unchecking Option1(0) toggles that button as well, and a
        // handler tied to both toggles would give runs + 2.
        QCOMPARE(fixture.log().count(read), runs + 1);
        // No word was selected: nothing related.
        QCOMPARE(fixture.text(), text);
        // 50 words less the one related first; the second check removed none.
        QCOMPARE(fixture.list()->count(), 49);
    }

    // The message box as the exercise reads it back: every line break a CR LF
    // pair, from the task text through relations, the check and the clear.
    void messageBoxReadsBackWithCrLf()
    {
        // controlText() goes through the window's own Text operation, while text() shows a break
        // as one line feed, so CR LF has to be checked through the former.
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QCOMPARE(fixture.controlText(),
                 QString::fromStdU16String(std::u16string(tamrelo::taskText)));

        fixture.clickWord(QStringLiteral("договор"));
        fixture.clickOption(0);
        QCOMPARE(fixture.controlText(), QStringLiteral("контракт : договор\r\n"));
        fixture.clickWord(QStringLiteral("абсолвент"));
        fixture.clickOption(4);
        QCOMPARE(fixture.controlText(),
                 QStringLiteral("контракт : договор\r\nпопулярен : абсолвент\r\n"));

        // Command 1 is the check. It drops "контракт : договор" as a right answer and lists the
        // wrong one.
        fixture.clickCommand(1);
        QCOMPARE(fixture.controlText(),
                 QStringLiteral("Грешно въведени:\r\nпопулярен : абсолвент\r\n"));
        // A relation after the check appends to the report, CR LF kept.
        fixture.clickWord(QStringLiteral("мигновен"));
        fixture.clickOption(5);
        QCOMPARE(fixture.controlText(),
                 QStringLiteral("Грешно въведени:\r\nпопулярен : абсолвент\r\n"
                                "кратковременен : мигновен\r\n"));
        fixture.clickCommand(0);
        QCOMPARE(fixture.controlText(), clearPrompt);
        // Clearing replaced the text but kept the answers: the check finds the earlier relations
        // again and lists the same wrong one.
        fixture.clickCommand(1);
        QCOMPARE(fixture.controlText(),
                 QStringLiteral("Грешно въведени:\r\nпопулярен : абсолвент\r\n"));
    }

    // The message box keeps its vertical scroll bar whatever its text: also when
    // the text is short and there is nothing to scroll.
    void messageBoxKeepsItsScrollBarWithShortText_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addRow("Провери with no wrong relation") << "check";
        QTest::addRow("Чисти") << "clear";
        QTest::addRow("one relation") << "relate";
    }

    // Covers three kinds of short text: the heading alone, the prompt, and one relation line.
    void messageBoxKeepsItsScrollBarWithShortText()
    {
        QFETCH(QString, action);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QPlainTextEdit *box = fixture.messageBox();
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        if (action == u"check") {
            fixture.clickCommand(1);
        } else if (action == u"clear") {
            fixture.clickCommand(0);
        } else {
            fixture.clickWord(QStringLiteral("договор"));
            fixture.clickOption(0);
        }
        // The heading and the relation line have one break and the prompt none, so the text stays
        // short enough for the checks that follow.
        QVERIFY(fixture.text().count(u'\n') <= 1);
        // Let every deferred layout and scroll-bar update run.
        QTest::qWait(50);
        // A maximum of 0 proves there is nothing to scroll, so the bar is visible by policy and
        // not because of the text.
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);
        QVERIFY(box->verticalScrollBar()->isVisible());
        QVERIFY(!box->horizontalScrollBar()->isVisible());
    }

    // What the message box shows after a handler wrote it: the line of the
    // relation just made, wherever it is in the text; the start of the report
    // after "Провери" and of the prompt after "Чисти". Each row relates the
    // first word of the list to "популярен" (7 or 25 times), so that the text is
    // longer than the box and the report is too.
    void messageBoxShowsWhatTheHandlerWrote_data()
    {
        // then is a small script for the test body: empty does nothing more, and the other values
        // name what to do after the relations. shown is the full line that must be in view,
        // without its line break, since it is compared with the text of one block.
        QTest::addColumn<int>("relations");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("shown");
        // Related words leave the list, so the nth relation takes the nth word of the starting
        // list: "договор" is row 5 there, and the 7th relation takes row 6, "достъпен".
        QTest::addRow("the 7th relation") << 7 << ""
                                          << "популярен : достъпен";
        QTest::addRow("the 25th relation") << 25 << ""
                                           << "популярен : непродължителен";
        QTest::addRow("Провери after 25") << 25 << "check"
                                          << "Грешно въведени:";
        QTest::addRow("a relation after Провери") << 25 << "check relate"
                                                  << "популярен : нереален";
        QTest::addRow("Чисти after 25") << 25 << "clear"
                                        << "Направете своя ибор!";
        QTest::addRow("a base word with no word selected") << 25 << "scrolled up, option"
                                                           << "популярен : абсолвент";
    }

    // Fills the box with relations, runs the extra action, then looks up the expected line and
    // compares its rectangle with the viewport.
    void messageBoxShowsWhatTheHandlerWrote()
    {
        QFETCH(int, relations);
        QFETCH(QString, then);
        QFETCH(QString, shown);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        // Selecting a word unchecks the option buttons, so clicking "популярен" checks it anew and
        // runs Option1_Click on each call.
        const auto relateTheFirstWord = [&] {
            // Read afresh, as the previous relation removed the word that was first.
            fixture.clickWord(fixture.list()->item(0)->text());
            fixture.clickOption(4);
        };
        for (int i = 0; i < relations; ++i)
            relateTheFirstWord();
        if (then == u"check") {
            fixture.clickCommand(1);
        } else if (then == u"check relate") {
            fixture.clickCommand(1);
            relateTheFirstWord();
        } else if (then == u"clear") {
            fixture.clickCommand(0);
        } else if (then == u"scrolled up, option") {
            // A base word checked with no word selected writes nothing, and the
            // view stays where the pupil scrolled it.
            fixture.messageBox()->verticalScrollBar()->setValue(0);
            fixture.clickOption(0);
            QVERIFY(fixture.option(0)->isChecked());
        }
        QPlainTextEdit *box = fixture.messageBox();
        // Without something to scroll, the visibility check below would pass trivially. The prompt
        // is a single line and fits, so the clear is exempt.
        QVERIFY(box->verticalScrollBar()->maximum() > 0 || then == u"clear");
        // find() starts at the top and returns a null cursor when nothing matches, whose block is
        // invalid; the first match has to be the wanted line.
        const QTextBlock line = box->document()->find(shown).block();
        QVERIFY2(line.isValid(), qPrintable(shown));
        QCOMPARE(line.text(), shown);
        // The whole line is inside the visible part of the box.
        const QRect place = box->cursorRect(QTextCursor(line));
        // cursorRect() is in viewport coordinates, so a line scrolled off above has a negative
        // top, and one below has a bottom at or past the height.
        QVERIFY2(place.top() >= 0 && place.bottom() < box->viewport()->height(),
                 qPrintable(QStringLiteral("%1 at %2..%3 of 0..%4")
                                .arg(shown)
                                .arg(place.top())
                                .arg(place.bottom())
                                .arg(box->viewport()->height())));
        // A report or a prompt is shown from its start, so the bar must be back at 0 even though
        // the relations before it had scrolled the box.
        if (then == u"check" || then == u"clear")
            QCOMPARE(box->verticalScrollBar()->value(), 0);
        // Only the view moved: the caret stays at the start, nothing selected.
        QCOMPARE(box->textCursor().position(), 0);
        QVERIFY(!box->textCursor().hasSelection());
    }

    // Removing the current row makes a Qt item view pick a neighbour as current: the one below, or
    // the one above for the last row. The three words cover these cases.
    void relationLeavesNoWordSelectedOrCurrent_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addRow("first word") << "абсолвент";
        QTest::addRow("word with words after it") << "договор";
        QTest::addRow("last word") << "фиктивен";
    }

    // Relates one word and checks that the list has neither a selected nor a current word left; a
    // neighbour left selected would be related by the next option click unasked.
    void relationLeavesNoWordSelectedOrCurrent()
    {
        QFETCH(QString, word);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        fixture.clickWord(word);
        // Taken between selecting and relating, so the comparison below covers the removal alone.
        const int runs = int(fixture.log().list1Clicks());
        fixture.clickOption(2);

        QListWidget *list = fixture.list();
        QCOMPARE(list->count(), 49);
        QVERIFY(!fixture.words().contains(word));
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(list->currentItem(), nullptr);
        // Removing the word changed the list but ran no List1_Click.
        QCOMPARE(fixture.log().list1Clicks(), runs);
        // A second click on an option button finds no word selected: nothing changes.
        const QString text = fixture.text();
        fixture.clickOption(4);
        QCOMPARE(fixture.text(), text);
        // Still 50 - 1: the second click removed nothing.
        QCOMPARE(list->count(), 49);
    }

    // After one relation Option1(0) stays checked; selecting the next word has to uncheck it
    // without that change running Option1_Click.
    void selectingAWordUnchecksEveryOptionSilently()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        fixture.clickWord(QStringLiteral("договор"));
        fixture.clickOption(0);
        QCOMPARE(fixture.checkedOptions(), 1);
        const QString text = fixture.text();
        // filter() matches part of an entry, so this counts caption reads over all six buttons.
        const qsizetype captions = fixture.log().entries.filter(QStringLiteral(".Caption")).size();

        fixture.clickWord(QStringLiteral("пакт"));
        QCOMPARE(fixture.checkedOptions(), 0);
        // The button group answers for itself which button is checked, and it has to agree with
        // the buttons that there is none.
        QCOMPARE(fixture.option(0)->group()->checkedButton(), nullptr);
        // Unchecking ran no Option1_Click: no caption read, no line added.
        QCOMPARE(fixture.log().entries.filter(QStringLiteral(".Caption")).size(), captions);
        QCOMPARE(fixture.text(), text);
        // And the same option button can be checked again for the next word.
        fixture.clickOption(0);
        QCOMPARE(fixture.text(), text + QStringLiteral("контракт : пакт\n"));
    }

    void clearRunsList1ClickOnceAndSelectsTheFirstWord_data()
    {
        // A word with a leading "*" is selected and left unrelated, so that the clear starts with
        // a selection in place.
        QTest::addColumn<QStringList>("related");
        QTest::addRow("at start") << QStringList{};
        QTest::addRow("after two relations") << QStringList{"договор", "фиктивен"};
        QTest::addRow("with a word selected") << QStringList{"пакт", "*известен"};
    }

    // The clear empties and refills the word list, which disturbs the selection too; one run of
    // List1_Click must come of it, with the first word selected at the end.
    void clearRunsList1ClickOnceAndSelectsTheFirstWord()
    {
        QFETCH(QStringList, related);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        // Taken before any relation; the comparison after the clear covers the order as well as
        // the words.
        const QStringList allWords = fixture.words();
        for (const QString &word : related) {
            if (word.startsWith(u'*')) {
                fixture.clickWord(word.mid(1)); // selected only
            } else {
                fixture.clickWord(word);
                fixture.clickOption(3);
            }
        }
        // The selections made above have run the handler already, so the clear is measured against
        // this count.
        const qsizetype runs = fixture.log().list1Clicks();

        fixture.clickCommand(0);
        QCOMPARE(fixture.log().list1Clicks(), runs + 1);
        QCOMPARE(fixture.words(), allWords);
        QCOMPARE(fixture.list()->currentRow(), 0);
        QCOMPARE(fixture.list()->selectedItems().size(), 1);
        QCOMPARE(fixture.list()->selectedItems().first()->text(), QStringLiteral("абсолвент"));
        QCOMPARE(fixture.checkedOptions(), 0);
        QCOMPARE(fixture.text(), clearPrompt);

        // The selected first word relates at once: абитуриент is its base word.
        fixture.clickOption(1);
        // The line replaces the prompt instead of following it.
        QCOMPARE(fixture.text(), QStringLiteral("абитуриент : абсолвент\n"));
    }

    // One whole pass in order: a right answer, a wrong one, a check, a relation on top of the
    // report, a second check, the clear and a check after it. The text is compared after each
    // relation and command.
    void fullPassPlayedWithTheMouse()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());

        fixture.clickWord(QStringLiteral("договор"));
        fixture.clickOption(0);
        QCOMPARE(fixture.text(), QStringLiteral("контракт : договор\n"));

        fixture.clickWord(QStringLiteral("абсолвент"));
        fixture.clickOption(4);
        QCOMPARE(fixture.text(), QStringLiteral("контракт : договор\nпопулярен : абсолвент\n"));
        // 50 words less the two related ones.
        QCOMPARE(fixture.list()->count(), 48);

        fixture.clickCommand(1);
        // "договор" belongs to "контракт", so the report leaves it out.
        QCOMPARE(fixture.text(), checkHeading + QStringLiteral("популярен : абсолвент\n"));

        fixture.clickWord(QStringLiteral("мигновен"));
        fixture.clickOption(5);
        // The relation goes below the report, which is kept.
        QCOMPARE(fixture.text(), checkHeading + QStringLiteral("популярен : абсолвент\n"
                                                               "кратковременен : мигновен\n"));
        fixture.clickCommand(1);
        // The report is written anew from the answers: "мигновен" under "кратковременен" is right,
        // so its line goes and the wrong one stays.
        QCOMPARE(fixture.text(), checkHeading + QStringLiteral("популярен : абсолвент\n"));

        fixture.clickCommand(0);
        QCOMPARE(fixture.text(), clearPrompt);
        // The clear brings back all the words, the three related ones included.
        QCOMPARE(fixture.list()->count(), 50);
        // A check after the clear still lists the last pass.
        fixture.clickCommand(1);
        QCOMPARE(fixture.text(), checkHeading + QStringLiteral("популярен : абсолвент\n"));
        QVERIFY(fixture.fatalErrors().empty());
    }

    // Without assistive technology (the offscreen platform has none) the window
    // makes nothing for one: relations and commands add no object to it.
    void withoutAScreenReaderPlayAddsNoObject()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        // A precondition of the counts below: with an active accessibility client the window may
        // make objects for it.
        QVERIFY(!QAccessible::isActive());
        // findChildren searches the whole tree, so this takes in objects nested in the controls
        // too. Counted after open(), when the window is already shown.
        const qsizetype objects = fixture.window().findChildren<QObject *>().size();
        fixture.clickWord(QStringLiteral("договор"));
        fixture.clickOption(0);
        fixture.clickWord(QStringLiteral("абсолвент"));
        fixture.clickOption(4);
        fixture.clickCommand(1);
        fixture.clickCommand(0);
        QCOMPARE(fixture.text(), clearPrompt);
        QCOMPARE(fixture.window().findChildren<QObject *>().size(), objects);
    }

    void actionsOutsideTheControlsRunNoHandler_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addRow("click on the label") << "label";
        QTest::addRow("click on the window background") << "background";
        QTest::addRow("click into the message box") << "box";
        QTest::addRow("typing into the message box") << "typing";
        QTest::addRow("Tab through the window") << "tab";
        QTest::addRow("scrolling the word list") << "scroll";
    }

    // Performs something that leaves both the selection and the checked option alone, then
    // requires that not a single control operation was logged, a read included.
    void actionsOutsideTheControlsRunNoHandler()
    {
        QFETCH(QString, action);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        const QString text = fixture.text();
        const qsizetype operations = fixture.log().entries.size();

        if (action == u"label") {
            QTest::mouseClick(fixture.label(), Qt::LeftButton);
        } else if (action == u"background") {
            QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(20, 180));
        } else if (action == u"box") {
            QTest::mouseClick(fixture.messageBox()->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
        } else if (action == u"typing") {
            // The keys cover inserting, breaking a line and deleting in both directions; the text
            // must come out unchanged.
            tamrelo::test::typeText(fixture.messageBox(), QStringLiteral("абв 1"));
            QTest::keyClick(fixture.messageBox(), Qt::Key_Return);
            QTest::keyClick(fixture.messageBox(), Qt::Key_Backspace);
            QTest::keyClick(fixture.messageBox(), Qt::Key_Delete);
        } else if (action == u"tab") {
            // The focus moves with each Tab, so the receiver is asked for anew.
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (action == u"scroll") {
            fixture.list()->verticalScrollBar()->setValue(20);
        }
        // Compares the size of the log instead of counting a chosen entry, so a handler that
        // merely reads a control shows up too.
        QCOMPARE(fixture.log().entries.size(), operations);
        QCOMPARE(fixture.text(), text);
        QVERIFY(fixture.list()->selectedItems().isEmpty());
        QCOMPARE(fixture.checkedOptions(), 0);
    }

    // The message box is for reading: the keyboard moves and selects in it.
    void messageBoxCanBeSelectedByKeyboard()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QPlainTextEdit *box = fixture.messageBox();
        // Down takes the caret off the first line, and Shift+End selects from there to the end of
        // the line.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(box->textCursor().hasSelection());
        // A start above 0 proves that Down moved the caret; had it been ignored, the selection
        // would begin at 0.
        QVERIFY(box->textCursor().selectionStart() > 0);
    }

    // A failing operation stops its handler at that statement; what the handler
    // changed before it stays changed; the sink hears of it once; and nothing
    // runs any handler afterwards.
    void failureReachesTheSinkAndStopsTheHandler_data()
    {
        // failAt is matched against the control and operation without details, so it covers calls
        // with any position. textAfter and wordsAfter fix how far the handler got before the
        // throw.
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("textAfter"); // "*": the task text still
        QTest::addColumn<int>("wordsAfter");
        // The first word is in List1(0) before the first code goes to List1(3), hence one word.
        QTest::addRow("start: filling the master code list") << "List1(3).AddItem"
                                                             << ""
                                                             << "*" << 1;
        QTest::addRow("Form_Load: counting the words") << "List1(0).ListCount"
                                                       << ""
                                                       << "*" << 50;
        // The task text is already gone and the relation line not yet written, so the box is
        // empty; the word is still in the list.
        QTest::addRow("relation: reading the group code") << "List1(1).List"
                                                          << "relate"
                                                          << "" << 50;
        // The line is written and the word removed before the code is, leaving 49 words.
        QTest::addRow("relation: removing the code") << "List1(1).RemoveItem"
                                                     << "relate"
                                                     << "контракт : договор\n"
                                                     << 49;
        // The word list is emptied before the master words are read, and the prompt is written
        // later, so the list is empty under the old text.
        QTest::addRow("clear: reading the master words") << "List1(2).List"
                                                         << "clear"
                                                         << "*" << 0;
        QTest::addRow("check: counting the answer log") << "List2.ListCount"
                                                        << "check"
                                                        << "*" << 50;
        // The box was written before the read that failed: it shows what was written.
        QTest::addRow("check: reading the answer log's first entry") << "List2.List"
                                                                     << "relate, check"
                                                                     << "Грешно въведени:\n"
                                                                     << 49;
        QTest::addRow("selection: unchecking an option") << "Option1(3).Value"
                                                         << "select"
                                                         << "*" << 50;
    }

    // For the rows with an empty action the failure happens while the fixture loads the window;
    // the others fail on the clicks below.
    void failureReachesTheSinkAndStopsTheHandler()
    {
        QFETCH(QString, failAt);
        QFETCH(QString, action);
        QFETCH(QString, textAfter);
        QFETCH(int, wordsAfter);
        WindowFixture fixture(failAt);
        QVERIFY(fixture.open());
        const QString taskText = fixture.text();

        // The action is matched by its beginning and its end, so "relate, check" selects a word,
        // relates it and then runs the check.
        if (action.startsWith(u"relate") || action == u"select")
            fixture.clickWord(QStringLiteral("договор"));
        if (action.startsWith(u"relate"))
            fixture.clickOption(0);
        if (action == u"clear")
            fixture.clickCommand(0);
        else if (action.endsWith(u"check"))
            fixture.clickCommand(1);

        // One entry exactly: a second report or none would both fail. The spy names the error
        // after the call, so it equals failAt.
        QCOMPARE(fixture.fatalErrors(), std::vector<std::string>{failAt.toStdString()});
        QCOMPARE(fixture.text(), textAfter == u"*" ? taskText : textAfter);
        QCOMPARE(fixture.list()->count(), wordsAfter);
        if (action == u"select") {
            // The buttons are unchecked in index order: 2 is done before the throw at 3, and 4 is
            // not reached at all.
            QCOMPARE(fixture.log().count(QStringLiteral("Option1(2).Value(false)")), 1);
            QCOMPARE(fixture.log().count(QStringLiteral("Option1(4).Value(false)")), 0);
        }

        // From now on no action runs a handler.
        const qsizetype operations = fixture.log().entries.size();
        // After the failed clear the list is empty and item(0) would be null.
        if (fixture.list()->count() > 0)
            fixture.clickWord(fixture.list()->item(0)->text());
        fixture.clickOption(0);
        fixture.clickCommand(1);
        fixture.clickCommand(0);
        // The clicks are still delivered to the widgets; an unchanged log shows that no handler
        // reached a control.
        QCOMPARE(fixture.log().entries.size(), operations);
        QCOMPARE(fixture.fatalErrors().size(), std::size_t{1});
    }

    // Whatever a control throws stops the program through the sink once, which
    // names the handler and keeps what the control said; even with a sink that
    // returns (the fixture's), no handler runs afterwards.
    void anyExceptionOfAControlStopsTheProgram_data()
    {
        // The kind is stored as an int and cast back to OperationLog::Throw by the test.
        QTest::addColumn<int>("throws");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("report");
        // FatalError carries its own place, the failing control call, so the handler's name is not
        // put in its stead.
        QTest::addRow("the exercise's fatal error")
            << int(OperationLog::Throw::Fatal) << "List1(1).List"
            << "List1(1).List: отказ, подготвен от теста";
        // Here the place is the handler's name, and the exception's own message follows it in the
        // report.
        QTest::addRow("a standard exception")
            << int(OperationLog::Throw::Standard) << "Option1_Click"
            << "Option1_Click: List1(1).List: отказ, подготвен от теста";
        // A thrown int has no message to pass on, so the report gives the handler and a fixed
        // text.
        QTest::addRow("an exception of no known kind")
            << int(OperationLog::Throw::Unknown) << "Option1_Click"
            << "Option1_Click: изключение от непознат вид";
    }

    // Relating a word makes Option1_Click read List1(1), which throws the chosen kind; the rest
    // checks the single report and that play has stopped.
    void anyExceptionOfAControlStopsTheProgram()
    {
        QFETCH(int, throws);
        QFETCH(QString, where);
        QFETCH(QString, report);
        WindowFixture fixture(QStringLiteral("List1(1).List"), OperationLog::Throw(throws));
        QVERIFY(fixture.open());
        fixture.clickWord(QStringLiteral("договор"));
        fixture.clickOption(0);
        QCOMPARE(fixture.fatalErrors(), std::vector<std::string>{where.toStdString()});
        QCOMPARE(fixture.fatalReports(), std::vector<std::string>{report.toStdString()});

        // Taken after the failure, so the entries of the failed handler are included and the four
        // clicks below must add none.
        const qsizetype operations = fixture.log().entries.size();
        fixture.clickWord(QStringLiteral("абсолвент"));
        fixture.clickOption(1);
        fixture.clickCommand(1);
        fixture.clickCommand(0);
        QCOMPARE(fixture.log().entries.size(), operations);
        QCOMPARE(fixture.fatalErrors().size(), std::size_t{1});
    }
};

// Provides main(), which creates the application object and runs the private slots as tests. The
// class is declared in a .cpp, so the generated moc code has to be included after it.
QTEST_MAIN(BehaviourTest)
#include "behaviour_test.moc"
