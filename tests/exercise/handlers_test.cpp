// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The four handlers driven over the in-memory window, step by step, with the
// message box, the answer log and the working lists checked after every step.

#include "check_helpers.h"
#include "memory_window.h"
#include "task_text.h"
#include "word_bank.h"

#include <QObject>
#include <QTest>

#include <functional>

using namespace tamrelo;
using namespace tamrelo::test;
using namespace Qt::StringLiterals;

namespace {

// Steps that bring a fresh window into the state a row starts from.
using Script = std::function<void(MemoryWindow &)>;

// Every check writes this first, even when no wrong entry follows it.
const QString heading = u"Грешно въведени:\r\n"_s;
const QString prompt = u"Направете своя ибор!"_s;

QString baseWord(int option)
{
    // Throws std::out_of_range for an option that has no base word.
    return qs(WordBank::baseWords.at(static_cast<std::size_t>(option)));
}

// The line echoed in the message box, base word first: option 4 with "договор" gives "популярен :
// договор" and a line break. Right and wrong relations are echoed alike.
QString relationLine(int option, const QString &synonym)
{
    return baseWord(option) + u" : "_s + synonym + u"\r\n"_s;
}

// The same words without the line break, as the log keeps a wrong relation. A right one is logged
// as "1".
QString wrongEntry(int option, const QString &synonym)
{
    return baseWord(option) + u" : "_s + synonym;
}

// Built from the word bank and not from the window, so the tests compare the lists with their
// source.
QStringList masterWords()
{
    QStringList words;
    for (const WordBankEntry &entry : WordBank::synonyms)
        words << qs(entry.synonym);
    return words;
}

QStringList masterCodes()
{
    QStringList codes;
    for (const WordBankEntry &entry : WordBank::synonyms)
        codes << qs(entry.groupCode);
    return codes;
}

// The working list, which shrinks with each relation; the master copy is list1(2), with its codes
// in list1(3).
QStringList words(const MemoryWindow &window)
{
    return qsl(window.list1(0).items());
}

QStringList codes(const MemoryWindow &window)
{
    return qsl(window.list1(1).items());
}

// The pupil selects `synonym` in the word list as it stands and checks `option`.
void relate(MemoryWindow &window, const QString &synonym, int option)
{
    // Looked up anew for each relation, because a removal moves the later synonyms up by one.
    // indexOf gives -1 for a synonym that is already related, and the check then returns before
    // that reaches the window.
    const auto position = static_cast<Int16>(words(window).indexOf(synonym));
    QVERIFY2(position >= 0, qPrintable(synonym));
    window.relate(position, static_cast<Int16>(option));
}

void clear(MemoryWindow &window)
{
    window.exercise().Command1_Click(Exercise::clearCommand);
}

void check(MemoryWindow &window)
{
    window.exercise().Command1_Click(Exercise::checkCommand);
}

} // namespace

// Lets QtTest keep a Script, which is a std::function, as a column value.
Q_DECLARE_METATYPE(Script)

class HandlersTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows take the first and the last position and ones between, since removing by position
    // is most easily wrong at the ends of a list.
    void relationIsLoggedEchoedAndRemovedFromBothLists_data()
    {
        QTest::addColumn<QString>("synonym");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("entry");

        QTest::addRow("right: договор → контракт") << u"договор"_s << 0 << u"1"_s;
        QTest::addRow("wrong: договор → популярен")
            << u"договор"_s << 4 << u"популярен : договор"_s;
        QTest::addRow("right: пакт → контракт, fourth button from the top")
            << u"пакт"_s << 0 << u"1"_s;
        QTest::addRow("right: абсолвент → абитуриент, first position")
            << u"абсолвент"_s << 1 << u"1"_s;
        QTest::addRow("wrong: абсолвент → аклиматизация")
            << u"абсолвент"_s << 3 << u"аклиматизация : абсолвент"_s;
        QTest::addRow("right: фиктивен → абстрактен, last position")
            << u"фиктивен"_s << 2 << u"1"_s;
        QTest::addRow("wrong: непродължителен → контракт, the longest synonym")
            << u"непродължителен"_s << 0 << u"контракт : непродължителен"_s;
    }

    void relationIsLoggedEchoedAndRemovedFromBothLists()
    {
        QFETCH(QString, synonym);
        QFETCH(int, option);
        QFETCH(QString, entry);

        // A window built this way is already open: its lists are filled and the task text is
        // shown.
        MemoryWindow window;
        const auto position = static_cast<Int16>(masterWords().indexOf(synonym));

        // Selecting runs List1_Click once and leaves the message box alone. The relation is made
        // by the option click that follows.
        window.select(position);
        QCOMPARE(window.list1(0).ListIndex(), position);
        QCOMPARE(window.list1ClickRuns(), 1);
        QCOMPARE(text(window), qs(taskText));

        window.checkOption(static_cast<Int16>(option));
        // The first relation after start replaces the task text.
        QCOMPARE(text(window), relationLine(option, synonym));
        QCOMPARE(answerLog(window), QStringList{entry});
        QVERIFY(window.exercise().variables().started);

        // Both lists must lose the same position. If one kept its item, each later synonym would
        // be judged by its neighbour's code.
        QStringList expectedWords = masterWords(), expectedCodes = masterCodes();
        expectedWords.removeAt(position);
        expectedCodes.removeAt(position);
        QCOMPARE(words(window), expectedWords);
        QCOMPARE(codes(window), expectedCodes);
        // Removing the selected synonym leaves no selection, so another option click has nothing
        // to relate.
        QCOMPARE(window.list1(0).ListIndex(), Int16{-1});
        // The master lists must stay whole, because a clear refills the working lists from them.
        QCOMPARE(qsl(window.list1(2).items()), masterWords());
        QCOMPARE(qsl(window.list1(3).items()), masterCodes());

        // The clicked button stays checked; removing runs no List1_Click.
        QVERIFY(window.option1(static_cast<Int16>(option)).checked());
        QCOMPARE(checkedOptions(window), 1);
        QCOMPARE(window.list1ClickRuns(), 1);
    }

    // The six counts, 8 + 2 + 12 + 8 + 13 + 7, add up to 50: each synonym is right for exactly one
    // base word.
    void allFiftyRelatedToOneBaseWordAreJudgedByTheirGroupCode_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("rightOnes");

        QTest::addRow("0: контракт") << 0 << 8;
        QTest::addRow("1: абитуриент") << 1 << 2;
        QTest::addRow("2: абстрактен") << 2 << 12;
        QTest::addRow("3: аклиматизация") << 3 << 8;
        QTest::addRow("4: популярен") << 4 << 13;
        QTest::addRow("5: кратковременен") << 5 << 7;
    }

    void allFiftyRelatedToOneBaseWordAreJudgedByTheirGroupCode()
    {
        QFETCH(int, option);
        QFETCH(int, rightOnes);

        MemoryWindow window;
        QString lines, report = heading;
        QStringList log;
        int right = 0;
        for (const WordBankEntry &entry : WordBank::synonyms) {
            const QString synonym = qs(entry.synonym);
            // The expected verdict comes from the word bank: the relation is right when the code's
            // text equals the option number, such as "4" for option 4.
            const bool isRight = qs(entry.groupCode) == QString::number(option);
            right += isRight ? 1 : 0;
            log << (isRight ? u"1"_s : wrongEntry(option, synonym));
            lines += relationLine(option, synonym);
            if (!isRight)
                report += wrongEntry(option, synonym) + u"\r\n"_s;

            // Position 0 is the current entry of the loop each time, because the entries before it
            // have been removed.
            window.relate(0, static_cast<Int16>(option));
            // Compared after each step, so a failure shows at the relation that caused it and not
            // after all fifty.
            QCOMPARE(text(window), lines);
            QCOMPARE(answerLog(window), log);
            QCOMPARE(words(window).size(), 50 - log.size());
            QCOMPARE(codes(window).size(), 50 - log.size());
        }
        // Holds the word bank itself to the row's number. The loop alone would accept a changed
        // group code, since its expectations come from the same table.
        QCOMPARE(right, rightOnes);
        QVERIFY(words(window).isEmpty());
        QVERIFY(codes(window).isEmpty());

        check(window);
        QCOMPARE(text(window), report);
        QCOMPARE(answerLog(window), log);

        // Nothing can be selected any more: option clicks change nothing.
        const WindowState before = window.state();
        // Goes to the handler directly, so no button is checked by the test itself and the two
        // states can be equal.
        for (Int16 i = 0; i < 6; ++i)
            window.exercise().Option1_Click(i);
        COMPARE_STATES(window.state(), before);
    }

    // A report holds the heading and the wrong entries. Right ones, logged as "1", leave no trace
    // in it, so the first two rows expect the same text.
    void checkListsTheWrongEntriesInLogOrderAndChangesNothingElse_data()
    {
        QTest::addColumn<Script>("relations");
        QTest::addColumn<QString>("report");

        QTest::addRow("no relation yet") << Script([](MemoryWindow &) {}) << heading;
        QTest::addRow("right ones only") << Script([](MemoryWindow &w) {
            relate(w, u"договор"_s, 0);
            relate(w, u"зрелостник"_s, 1);
        }) << heading;
        QTest::addRow("one wrong") << Script([](MemoryWindow &w) { relate(w, u"договор"_s, 4); })
                                   << heading + u"популярен : договор\r\n"_s;
        // The log reads wrong, "1", wrong; the report skips the middle entry and keeps the order
        // of the other two.
        QTest::addRow("wrong, right, wrong") << Script([](MemoryWindow &w) {
            relate(w, u"пакт"_s, 5);
            relate(w, u"адаптация"_s, 3);
            relate(w, u"бележит"_s, 1);
        }) << heading + u"кратковременен : пакт\r\nабитуриент : бележит\r\n"_s;
    }

    void checkListsTheWrongEntriesInLogOrderAndChangesNothingElse()
    {
        QFETCH(Script, relations);
        QFETCH(QString, report);

        MemoryWindow window;
        relations(window);
        // The state before the check with just the text replaced: whatever else the command
        // changed would show in the comparison.
        WindowState expected = window.state();
        expected.text = u16(report);

        check(window);
        COMPARE_STATES(window.state(), expected);
        // A second check must give the same text, which holds because the heading replaces the box
        // and is not appended to it.
        check(window);
        COMPARE_STATES(window.state(), expected);
    }

    // In these four cases started is false when the relation comes, and that alone decides whether
    // the box is replaced. A check does not set it, so a report is replaced too.
    void firstRelationReplacesWhatTheMessageBoxHolds_data()
    {
        QTest::addColumn<Script>("before");

        QTest::addRow("the task text at start") << Script([](MemoryWindow &) {});
        QTest::addRow("a check report at start") << Script([](MemoryWindow &w) { check(w); });
        QTest::addRow("the prompt after a clear") << Script([](MemoryWindow &w) {
            relate(w, u"пакт"_s, 4);
            clear(w);
        });
        QTest::addRow("a check report after a clear") << Script([](MemoryWindow &w) {
            relate(w, u"пакт"_s, 4);
            clear(w);
            check(w);
        });
    }

    void firstRelationReplacesWhatTheMessageBoxHolds()
    {
        QFETCH(Script, before);

        MemoryWindow window;
        before(window);
        // Makes sure that the script really ends before the first relation of a pass; otherwise
        // the relation would append.
        QVERIFY(!window.exercise().variables().started);

        relate(window, u"договор"_s, 4);
        QCOMPARE(text(window), relationLine(4, u"договор"_s));
        QCOMPARE(answerLog(window), QStringList{u"популярен : договор"_s});
        QVERIFY(window.exercise().variables().started);
    }

    void clearKeepsTheOldLogUntilTheNextRelation()
    {
        MemoryWindow window;
        relate(window, u"договор"_s, 4);
        relate(window, u"зрелостник"_s, 1);
        const QStringList oldLog{u"популярен : договор"_s, u"1"_s};
        QCOMPARE(answerLog(window), oldLog);

        clear(window);
        QCOMPARE(text(window), prompt);
        QCOMPARE(answerLog(window), oldLog);
        QVERIFY(!window.exercise().variables().started);

        // A check after a clear lists the wrong relations made before it.
        check(window);
        // The right relation is in the log as "1", so just one line follows the heading.
        QCOMPARE(text(window), heading + u"популярен : договор\r\n"_s);
        QCOMPARE(answerLog(window), oldLog);

        // The clear selected "абсолвент"; the next relation starts a new pass.
        window.checkOption(3);
        QCOMPARE(text(window), relationLine(3, u"абсолвент"_s));
        QCOMPARE(answerLog(window), QStringList{u"аклиматизация : абсолвент"_s});

        check(window);
        QCOMPARE(text(window), heading + u"аклиматизация : абсолвент\r\n"_s);
    }

    void relationsAfterACheckAppendBelowTheReport()
    {
        MemoryWindow window;
        relate(window, u"договор"_s, 4);
        check(window);
        const QString firstReport = heading + u"популярен : договор\r\n"_s;
        QCOMPARE(text(window), firstReport);

        // started is still true after a check, so this relation appends to the report where the
        // first one of a pass would replace it.
        relate(window, u"пакт"_s, 5);
        QCOMPARE(text(window), firstReport + relationLine(5, u"пакт"_s));
        relate(window, u"абсолвент"_s, 1);
        QCOMPARE(text(window),
                 firstReport + relationLine(5, u"пакт"_s) + relationLine(1, u"абсолвент"_s));
        QCOMPARE(answerLog(window),
                 (QStringList{u"популярен : договор"_s, u"кратковременен : пакт"_s, u"1"_s}));
        QCOMPARE(words(window).size(), 47);

        // The report is built anew from the whole log. The echoed lines disappear, and with them
        // the right relation "абсолвент", while both wrong ones are listed.
        check(window);
        QCOMPARE(text(window), heading + u"популярен : договор\r\nкратковременен : пакт\r\n"_s);
    }

    void clearRefillsTheWorkingListsAndSelectsTheFirstSynonym_data()
    {
        QTest::addColumn<Script>("before");

        // With no synonym selected the option click relates nothing, but the button stays checked,
        // so the clear has something to uncheck.
        QTest::addRow("nothing related, an option checked")
            << Script([](MemoryWindow &w) { w.checkOption(3); });
        QTest::addRow("three related") << Script([](MemoryWindow &w) {
            relate(w, u"абсолвент"_s, 0);
            relate(w, u"условие"_s, 0);
            relate(w, u"нетраен"_s, 2);
        });
        // The working lists are empty here, so the clear has to bring back all fifty pairs and not
        // just fill gaps.
        QTest::addRow("all fifty related") << Script([](MemoryWindow &w) {
            for (int i = 0; i < 50; ++i)
                w.relate(0, 4);
        });
    }

    void clearRefillsTheWorkingListsAndSelectsTheFirstSynonym()
    {
        QFETCH(Script, before);

        MemoryWindow window;
        before(window);
        // Holds even after several relations: each selection unchecks the six buttons, and the
        // option click then checks one.
        QCOMPARE(checkedOptions(window), 1);
        const QStringList log = answerLog(window);
        // Both counters have been running since the window was built, so the test looks at how far
        // the clear alone moves them.
        const int clickRuns = window.list1ClickRuns();
        const int unchecks = window.optionUnchecks();

        clear(window);
        QCOMPARE(words(window), masterWords());
        QCOMPARE(codes(window), masterCodes());
        QCOMPARE(qsl(window.list1(2).items()), masterWords());
        QCOMPARE(qsl(window.list1(3).items()), masterCodes());
        QCOMPARE(window.list1(0).ListIndex(), Int16{0});
        QCOMPARE(words(window).at(0), u"абсолвент"_s);
        QCOMPARE(text(window), prompt);
        QCOMPARE(answerLog(window), log);
        QVERIFY(!window.exercise().variables().started);

        // Selecting the first synonym ran List1_Click once, which unchecked all six.
        QCOMPARE(window.list1ClickRuns() - clickRuns, 1);
        // One button was checked, yet six unchecks are counted: the handler sets each button to
        // unchecked without asking for its state.
        QCOMPARE(window.optionUnchecks() - unchecks, 6);
        QCOMPARE(checkedOptions(window), 0);

        // The clear selected "абсолвент", whose base word is option 1, so this relation is right.
        // Its "1" replaces the old log, and the word list loses its first item.
        window.checkOption(1);
        QCOMPARE(answerLog(window), QStringList{u"1"_s});
        QCOMPARE(text(window), relationLine(1, u"абсолвент"_s));
        QCOMPARE(words(window), masterWords().mid(1));
    }

    void list1ClickUnchecksAllSixWhateverItsIndex_data()
    {
        QTest::addColumn<int>("index");

        // 0, 1 and 3 are indexes of the List1 group, -1 is not, and the last two are the ends of
        // the 16-bit range. The result must not depend on the index.
        for (const int index : {0, 1, 3, -1, 32767, -32768})
            QTest::addRow("index %d", index) << index;
    }

    void list1ClickUnchecksAllSixWhateverItsIndex()
    {
        QFETCH(int, index);

        MemoryWindow window;
        relate(window, u"договор"_s, 4);
        for (Int16 i = 0; i < 6; ++i)
            window.option1(i).setChecked(true);
        WindowState expected = window.state();
        // The sole difference allowed: text, log, lists and variables must come through unchanged.
        expected.checked.fill(false);
        const int unchecks = window.optionUnchecks();

        window.exercise().List1_Click(static_cast<Int16>(index));
        COMPARE_STATES(window.state(), expected);
        QCOMPARE(window.optionUnchecks() - unchecks, 6);
    }

    void optionClickWithNoSynonymSelectedChangesNothing_data()
    {
        QTest::addColumn<Script>("before");

        QTest::addRow("at start") << Script([](MemoryWindow &) {});
        // The relation removed the selected synonym, and the selection went with it.
        QTest::addRow("right after a relation")
            << Script([](MemoryWindow &w) { relate(w, u"договор"_s, 0); });
        QTest::addRow("after a check") << Script([](MemoryWindow &w) {
            relate(w, u"договор"_s, 4);
            check(w);
        });
    }

    void optionClickWithNoSynonymSelectedChangesNothing()
    {
        QFETCH(Script, before);

        MemoryWindow window;
        before(window);
        // The precondition of the test. With a synonym selected, the first click below would
        // relate it.
        QCOMPARE(window.list1(0).ListIndex(), Int16{-1});
        const WindowState expected = window.state();

        for (Int16 i = 0; i < 6; ++i) {
            // The state is compared after each click, so a failure stops at the button that caused
            // it.
            window.exercise().Option1_Click(i);
            COMPARE_STATES(window.state(), expected);
        }
    }

    void commandWithAnotherIndexChangesNothing_data()
    {
        QTest::addColumn<int>("index");

        // Leaves out 0 and 1, the clear and the check command, and takes the values next to them
        // and the ends of the 16-bit range.
        for (const int index : {-1, 2, 3, 32767, -32768})
            QTest::addRow("index %d", index) << index;
    }

    void commandWithAnotherIndexChangesNothing()
    {
        QFETCH(int, index);

        MemoryWindow window;
        relate(window, u"договор"_s, 4);
        // Gives the window something to lose: with a relation made and position 7 selected, both a
        // clear and a check would change the state.
        window.select(7);
        const WindowState expected = window.state();
        const int clickRuns = window.list1ClickRuns();

        window.exercise().Command1_Click(static_cast<Int16>(index));
        COMPARE_STATES(window.state(), expected);
        // Compared apart from the state, because WindowState has no part for it. Selecting the
        // same item again could run List1_Click and leave the state as it was.
        QCOMPARE(window.list1ClickRuns(), clickRuns);
    }
};

QTEST_GUILESS_MAIN(HandlersTest)
#include "handlers_test.moc"
