// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A failed control operation, a control index that a group does not have, a
// 16-bit overflow and a group code that is not a number each stop the running
// handler at that statement: what it changed before stays, what comes after does
// not happen, and FatalError reaches the caller naming where it happened.

#include "check_helpers.h"
#include "faulty_controls.h"
#include "memory_window.h"
#include "task_text.h"

#include <QObject>
#include <QTest>

#include <functional>

using namespace tamrelo;
using namespace tamrelo::test;
using namespace Qt::StringLiterals;

namespace {

// The in-memory window with a decorator in front of every control, so that a
// row can plan a failure on any of them.
class FrontedWindow
{
public:
    // Builds the window unopened, puts a decorator before each control, then points the wiring at
    // the decorators. Opening is left to the test, so that a failure can be planned before
    // Form_Load runs.
    FrontedWindow()
        : m_window(MemoryWindow::Unopened{}), m_list1{FaultyList("List1(0)", m_window.list1(0)),
                                                      FaultyList("List1(1)", m_window.list1(1)),
                                                      FaultyList("List1(2)", m_window.list1(2)),
                                                      FaultyList("List1(3)", m_window.list1(3))},
          m_list2("List2", m_window.list2()), m_text1("Text1(0)", m_window.text1()),
          m_option1{FaultyOption("Option1(0)", m_window.option1(0)),
                    FaultyOption("Option1(1)", m_window.option1(1)),
                    FaultyOption("Option1(2)", m_window.option1(2)),
                    FaultyOption("Option1(3)", m_window.option1(3)),
                    FaultyOption("Option1(4)", m_window.option1(4)),
                    FaultyOption("Option1(5)", m_window.option1(5))}
    {
        // The wiring holds addresses of this object's own members, so a copied or moved
        // FrontedWindow would still point into the old one.
        MemoryWindow::Wiring &wiring = m_window.wiring();
        for (std::size_t i = 0; i < m_list1.size(); ++i)
            wiring.list1[i] = &m_list1[i];
        wiring.list2 = &m_list2;
        wiring.text1 = &m_text1;
        for (std::size_t i = 0; i < m_option1.size(); ++i)
            wiring.option1[i] = &m_option1[i];
    }

    // Reaches the real controls behind the decorators. Tests set up and check through it, so their
    // own reads do not use up a planned failure and show the real count where a decorator reports
    // another.
    MemoryWindow &window() { return m_window; }
    Exercise &exercise() { return m_window.exercise(); }

    // "List1(0)" to "List1(3)" or "List2".
    FaultyList &list(const QString &name)
    {
        // In "List1(2)" the digit stands at position 6. The name must be spelt exactly: toInt()
        // gives 0 for a character that is no digit, which would pick List1(0), while at() throws
        // for a digit above 3.
        if (name == u"List2"_s)
            return m_list2;
        return m_list1.at(static_cast<std::size_t>(name.mid(6, 1).toInt()));
    }

    // Any control by its name, e.g. "Text1(0)" or "Option1(4)".
    Faulty &front(const QString &name)
    {
        // "Option1(4)" has its digit at position 8, two further than "List1(2)". Names that match
        // neither test here are left to list().
        if (name == u"Text1(0)"_s)
            return m_text1;
        if (name.startsWith(u"Option1("_s))
            return m_option1.at(static_cast<std::size_t>(name.mid(8, 1).toInt()));
        return list(name);
    }

private:
    // Must stay the first member: members are initialised in the order of declaration, and the
    // decorators below take references to this window's controls.
    MemoryWindow m_window;
    std::array<FaultyList, 4> m_list1;
    FaultyList m_list2;
    FaultyText m_text1;
    std::array<FaultyOption, 6> m_option1;
};

// What a row does to the window before the handler runs.
using Arm = std::function<void(FrontedWindow &)>;

// Plans a failure of the nth such operation on the control. The count starts when the row is
// armed, so calls made while the test sets up its window do not matter.
Arm fail(const QString &control, Operation operation, int nth = 1)
{
    // Captures by value, because the row is built in the _data function and the arm runs later,
    // when these parameters are gone.
    return [=](FrontedWindow &w) { w.front(control).failOn(operation, nth); };
}

// Makes the decorator report a count that the list does not have; its items stay as they are.
Arm countShown(const QString &list, Int16 count)
{
    return [=](FrontedWindow &w) { w.list(list).reportCount(count); };
}

Arm groupCode(Int16 position, const QString &code)
{
    // Replaces one code by rebuilding the list: the items are copied out, one is changed, then the
    // list is emptied and filled again in the old order. The copy must come before Clear, and the
    // length stays 50, so the codes still stand beside their synonyms.
    return [=](FrontedWindow &w) {
        MemoryList &codes = w.window().list1(1);
        std::vector<std::u16string> items = codes.items();
        items.at(static_cast<std::size_t>(position)) = u16(code);
        codes.Clear();
        for (const std::u16string &item : items)
            codes.AddItem(item);
    };
}

// For rows that need no planned failure: the option index alone causes the error, or the handler
// is to run to its end.
const Arm nothing = [](FrontedWindow &) {};

// The error reached the caller and names `where`, first in its message too.
void verifyFatalError(const std::optional<FatalError> &error, const QString &where)
{
    // Returns from this helper when there is no error, so the lines below can dereference it. The
    // calling test still goes on to its own comparisons.
    QVERIFY2(error, "no FatalError reached the caller");
    QCOMPARE(QString::fromStdString(error->where()), where);
    QVERIFY(QString::fromUtf8(error->what()).startsWith(where + u": "_s));
}

} // namespace

// QtTest stores row values by meta-type, so a std::function needs this declaration to serve as a
// column.
Q_DECLARE_METATYPE(Arm)

class FailuresTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows follow the handler's statements from first to last, so the expected state moves on
    // by one step at a time: the message box is emptied, started is set, the log is emptied, the
    // entry is logged, the line is written, then the synonym and its code go.
    void relationStopsWhereItFails_data()
    {
        QTest::addColumn<Arm>("arm");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("codes");
        QTest::addColumn<bool>("started");

        // The row's relation is "абсолвент" → "популярен" (wrong), the first after
        // a clear; the log holds one entry from before the clear.
        const QString prompt = u"Направете своя ибор!"_s;
        // A clear leaves the log alone, so this entry shows whether the handler got as far as
        // emptying it.
        const QStringList oldLog{u"популярен : договор"_s};
        const QStringList entry{u"популярен : абсолвент"_s};
        const QString line = u"популярен : абсолвент\r\n"_s;

        QTest::addRow("reading the selection")
            << fail(u"List1(0)"_s, Operation::ListIndexRead) << 4 << u"List1(0).ListIndex"_s
            << prompt << oldLog << 50 << 50 << false;
        QTest::addRow("emptying the message box")
            << fail(u"Text1(0)"_s, Operation::TextWrite) << 4 << u"Text1(0).Text="_s << prompt
            << oldLog << 50 << 50 << false;
        // The box is already empty and started already true, but the old entry is still there: the
        // log is emptied after both.
        QTest::addRow("emptying the answer log")
            << fail(u"List2"_s, Operation::Clear) << 4 << u"List2.Clear"_s << QString() << oldLog
            << 50 << 50 << true;
        QTest::addRow("reading the group code")
            << fail(u"List1(1)"_s, Operation::List) << 4 << u"List1(1).List"_s << QString()
            << QStringList() << 50 << 50 << true;
        // Here reading the code succeeds and turning it into a number fails, so the error names
        // the handler and the code instead of a control.
        QTest::addRow("group code \"x\" is not a number")
            << groupCode(0, u"x"_s) << 4 << u"Option1_Click: групов код \"x\""_s << QString()
            << QStringList() << 50 << 50 << true;
        // The group has the indexes 0 to 5. The checks for 6 and -1 come after the box and the log
        // were emptied, so both rows lose the old entry.
        QTest::addRow("Option1(6) does not exist")
            << nothing << 6 << u"Option1(6)"_s << QString() << QStringList() << 50 << 50 << true;
        QTest::addRow("Option1(-1) does not exist")
            << nothing << -1 << u"Option1(-1)"_s << QString() << QStringList() << 50 << 50 << true;
        QTest::addRow("reading the caption for the log")
            << fail(u"Option1(4)"_s, Operation::Caption) << 4 << u"Option1(4).Caption"_s
            << QString() << QStringList() << 50 << 50 << true;
        QTest::addRow("appending to the answer log")
            << fail(u"List2"_s, Operation::AddItem) << 4 << u"List2.AddItem"_s << QString()
            << QStringList() << 50 << 50 << true;
        QTest::addRow("reading the message box")
            << fail(u"Text1(0)"_s, Operation::TextRead) << 4 << u"Text1(0).Text"_s << QString()
            << entry << 50 << 50 << true;
        // The log entry took the first read of the synonym, so the second is the one for the line.
        // That is why the entry is already in the log.
        QTest::addRow("reading the synonym for the line")
            << fail(u"List1(0)"_s, Operation::List, 2) << 4 << u"List1(0).List"_s << QString()
            << entry << 50 << 50 << true;
        // The first write after arming empties the box; the second adds the line.
        QTest::addRow("writing the relation line")
            << fail(u"Text1(0)"_s, Operation::TextWrite, 2) << 4 << u"Text1(0).Text="_s << QString()
            << entry << 50 << 50 << true;
        QTest::addRow("removing the synonym")
            << fail(u"List1(0)"_s, Operation::RemoveItem) << 4 << u"List1(0).RemoveItem"_s << line
            << entry << 50 << 50 << true;
        // The synonym goes before its code, so a failure between the two leaves 49 words beside 50
        // codes.
        QTest::addRow("removing the group code")
            << fail(u"List1(1)"_s, Operation::RemoveItem) << 4 << u"List1(1).RemoveItem"_s << line
            << entry << 49 << 50 << true;
    }

    void relationStopsWhereItFails()
    {
        QFETCH(Arm, arm);
        QFETCH(int, option);
        QFETCH(QString, where);
        QFETCH(QString, text);
        QFETCH(QStringList, log);
        QFETCH(int, words);
        QFETCH(int, codes);
        QFETCH(bool, started);

        FrontedWindow w;
        w.window().open();
        // Relating and then clearing gives the start that the rows need: an old log entry, full
        // lists again, started back to false and the first synonym selected.
        w.window().relate(5, 4); // "договор" → "популярен"
        w.exercise().Command1_Click(0);
        QCOMPARE(w.window().list1(0).ListIndex(), Int16{0}); // "абсолвент"

        arm(w);
        // The option handler is called directly, so the row can also pass an index for which no
        // button exists.
        verifyFatalError(fatalErrorOf([&] { w.exercise().Option1_Click(Int16(option)); }), where);
        QCOMPARE(test::text(w.window()), text);
        QCOMPARE(answerLog(w.window()), log);
        QCOMPARE(int{w.window().list1(0).ListCount()}, words);
        QCOMPARE(int{w.window().list1(1).ListCount()}, codes);
        QCOMPARE(w.exercise().variables().started, started);
    }

    // The rows follow the clear command: empty both working lists, copy synonym and code in pairs
    // from the master lists, select the first synonym, which runs List1_Click, and write the
    // prompt last.
    void clearStopsWhereItFails_data()
    {
        QTest::addColumn<Arm>("arm");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("clickRuns");
        QTest::addColumn<int>("stillChecked");
        QTest::addColumn<bool>("prompt");

        // Before the clear: 48 synonyms left, all six option buttons checked.
        QTest::addRow("emptying the word list")
            << fail(u"List1(0)"_s, Operation::Clear) << u"List1(0).Clear"_s << 48 << 48 << -1 << 0
            << 6 << false;
        // The word list is emptied first, hence 0 words beside the 48 codes that the two relations
        // left.
        QTest::addRow("emptying the code list")
            << fail(u"List1(1)"_s, Operation::Clear) << u"List1(1).Clear"_s << 0 << 48 << -1 << 0
            << 6 << false;
        // Nine pairs were copied before the tenth read fails, so both lists hold nine.
        QTest::addRow("reading the tenth master synonym")
            << fail(u"List1(2)"_s, Operation::List, 10) << u"List1(2).List"_s << 9 << 9 << -1 << 0
            << 6 << false;
        // Within a pair the synonym is added before the code: the tenth synonym is in, its code is
        // not, which gives 10 and 9.
        QTest::addRow("appending the tenth code")
            << fail(u"List1(1)"_s, Operation::AddItem, 10) << u"List1(1).AddItem"_s << 10 << 9 << -1
            << 0 << 6 << false;
        // Both lists are full again, but with no selection made List1_Click does not run and the
        // six buttons stay checked.
        QTest::addRow("selecting the first synonym")
            << fail(u"List1(0)"_s, Operation::ListIndexWrite) << u"List1(0).ListIndex="_s << 50
            << 50 << -1 << 0 << 6 << false;
        // The selection is made and the nested handler has started. It unchecked buttons 0 and 1
        // before it failed at 2, so four stay checked, and the error passes through both handlers
        // to the caller.
        QTest::addRow("unchecking Option1(2) in the nested List1_Click")
            << fail(u"Option1(2)"_s, Operation::Value) << u"Option1(2).Value="_s << 50 << 50 << 0
            << 1 << 4 << false;
        QTest::addRow("writing the prompt")
            << fail(u"Text1(0)"_s, Operation::TextWrite) << u"Text1(0).Text="_s << 50 << 50 << 0
            << 1 << 0 << false;
        // An empty place means that no error is expected, and this is the one row in which the
        // prompt appears.
        QTest::addRow("nothing fails") << nothing << QString() << 50 << 50 << 0 << 1 << 0 << true;
    }

    void clearStopsWhereItFails()
    {
        QFETCH(Arm, arm);
        QFETCH(QString, where);
        QFETCH(int, words);
        QFETCH(int, codes);
        QFETCH(int, selected);
        QFETCH(int, clickRuns);
        QFETCH(int, stillChecked);
        QFETCH(bool, prompt);

        FrontedWindow w;
        w.window().open();
        w.window().relate(5, 0);  // "договор" → "контракт"
        // Position 30 counts in the 49 synonyms left after the first relation; in the full list
        // "пакт" stands at 31.
        w.window().relate(30, 4); // "пакт" → "популярен"
        const QString lines = test::text(w.window());
        const QStringList log = answerLog(w.window());
        // With all six checked, the number left afterwards shows how far the unchecking got.
        for (Int16 i = 0; i < 6; ++i)
            w.window().option1(i).setChecked(true);
        // The two relations above ran List1_Click as well, so the row compares the difference.
        const int runsBefore = w.window().list1ClickRuns();

        arm(w);
        const auto error = fatalErrorOf([&] { w.exercise().Command1_Click(0); });
        if (where.isEmpty())
            QVERIFY(!error);
        else
            verifyFatalError(error, where);

        // The relations had set started, and it is false again even where the first Clear fails,
        // so the command resets it before it touches the lists.
        QVERIFY(!w.exercise().variables().started);
        QCOMPARE(int{w.window().list1(0).ListCount()}, words);
        QCOMPARE(int{w.window().list1(1).ListCount()}, codes);
        QCOMPARE(int{w.window().list1(0).ListIndex()}, selected);
        QCOMPARE(w.window().list1ClickRuns() - runsBefore, clickRuns);
        QCOMPARE(checkedOptions(w.window()), stillChecked);
        QCOMPARE(test::text(w.window()), prompt ? u"Направете своя ибор!"_s : lines);
        QCOMPARE(answerLog(w.window()), log);
    }

    void clearStopsAtTheFirstPositionTheMasterListsLack()
    {
        // The clear command copies up to the count taken at load, not the master
        // lists' own count.
        FrontedWindow w;
        // Must come before open(), because Form_Load takes the count once and keeps count - 1: 60
        // gives 59.
        w.list(u"List1(0)"_s).reportCount(60);
        w.window().open();
        QCOMPARE(w.exercise().variables().lastItemIndex, Int16{59});

        // The copy is meant to run from 0 to 59, but the master lists end at 49. Positions 0 to 49
        // are copied, the read at 50 fails, and so nothing is selected and the task text stays.
        verifyFatalError(fatalErrorOf([&] { w.exercise().Command1_Click(0); }),
                         u"List1(2).List(50)"_s);
        QCOMPARE(int{w.window().list1(0).ListCount()}, 50);
        QCOMPARE(int{w.window().list1(1).ListCount()}, 50);
        QCOMPARE(w.window().list1(0).ListIndex(), Int16{-1});
        QCOMPARE(test::text(w.window()), qs(taskText));
    }

    // The check command reads the log's count, writes the heading over the box, then reads the
    // entries one by one and appends the wrong ones. A failure before the heading leaves the
    // relation lines standing.
    void checkStopsWhereItFails_data()
    {
        QTest::addColumn<Arm>("arm");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("text");

        // Before the check: two wrong relations.
        const QString lines = u"популярен : договор\r\nкратковременен : пакт\r\n"_s;
        const QString afterFirst = u"Грешно въведени:\r\nпопулярен : договор\r\n"_s;

        QTest::addRow("counting the answer log")
            << fail(u"List2"_s, Operation::ListCount) << u"List2.ListCount"_s << lines;
        // -32768 is the lowest 16-bit value; taking 1 from it would give -32769.
        QTest::addRow("count − 1 overflows")
            << countShown(u"List2"_s, -32768) << u"Command1_Click(1): List2.ListCount - 1"_s
            << lines;
        QTest::addRow("writing the heading")
            << fail(u"Text1(0)"_s, Operation::TextWrite) << u"Text1(0).Text="_s << lines;
        // Each entry is read once, so the second read belongs to the second entry, and the first
        // is already in the report.
        QTest::addRow("reading the second entry")
            << fail(u"List2"_s, Operation::List, 2) << u"List2.List"_s << afterFirst;
        // Write 1 is the heading, write 2 the first wrong entry and write 3 the second.
        QTest::addRow("writing the second wrong entry")
            << fail(u"Text1(0)"_s, Operation::TextWrite, 3) << u"Text1(0).Text="_s << afterFirst;
    }

    void checkStopsWhereItFails()
    {
        QFETCH(Arm, arm);
        QFETCH(QString, where);
        QFETCH(QString, text);

        FrontedWindow w;
        w.window().open();
        w.window().relate(5, 4);  // "договор" → "популярен"
        w.window().relate(30, 5); // "пакт" → "кратковременен"
        // Taken before the check and changed in the text alone, so the comparison also proves that
        // a check that stops halfway leaves lists, selections, buttons and variables as they were.
        WindowState expected = w.window().state();
        expected.text = u16(text);

        arm(w);
        verifyFatalError(fatalErrorOf([&] { w.exercise().Command1_Click(1); }), where);
        COMPARE_STATES(w.window().state(), expected);
    }

    void formLoadStopsWhereItFails_data()
    {
        QTest::addColumn<Arm>("arm");
        QTest::addColumn<QString>("where");

        QTest::addRow("counting the word list")
            << fail(u"List1(0)"_s, Operation::ListCount) << u"List1(0).ListCount"_s;
        // A real count is never negative, so count − 1 cannot overflow but for a
        // list that reports -32768.
        QTest::addRow("count − 1 overflows")
            << countShown(u"List1(0)"_s, -32768) << u"Form_Load: List1(0).ListCount - 1"_s;
    }

    void formLoadStopsWhereItFails()
    {
        QFETCH(Arm, arm);
        QFETCH(QString, where);

        FrontedWindow w;
        // The arm comes before open(), since open() is what runs Form_Load.
        arm(w);
        verifyFatalError(fatalErrorOf([&] { w.window().open(); }), where);

        // The lists were filled before; neither later variable was set.
        QCOMPARE(int{w.window().list1(0).ListCount()}, 50);
        QCOMPARE(w.exercise().variables().lastItemIndex, Int16{0});
        QCOMPARE(w.exercise().variables().lastOptionIndex, Int16{0});
        QCOMPARE(test::text(w.window()), qs(taskText));
    }

    void groupCodeValueReadsOnlyDecimalNumbers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("value");

        // Marks the rows that must throw. No accepted code is negative, so -1 cannot be mistaken
        // for a value.
        const int fatal = -1;
        QTest::addRow("\"0\"") << u"0"_s << 0;
        QTest::addRow("\"5\"") << u"5"_s << 5;
        QTest::addRow("\"05\"") << u"05"_s << 5;
        QTest::addRow("\"32767\"") << u"32767"_s << 32767;
        QTest::addRow("empty") << QString() << fatal;
        QTest::addRow("\"x\"") << u"x"_s << fatal;
        QTest::addRow("\"-1\"") << u"-1"_s << fatal;
        QTest::addRow("\" 1\"") << u" 1"_s << fatal;
        QTest::addRow("\"1 \"") << u"1 "_s << fatal;
        // One more than 32767, the highest value that 16 bits with a sign can hold.
        QTest::addRow("\"32768\"") << u"32768"_s << fatal;
        // Too large for 64 bits as well, so a reader that adds up digits has to stop before its
        // own sum overflows.
        QTest::addRow("\"99999999999999999999\"") << u"99999999999999999999"_s << fatal;
        // Unicode counts this and the next character as decimal digits, so a test by character
        // class would let them in; a code may hold only the digits from 0 to 9 of ASCII.
        QTest::addRow("Arabic-Indic digit three") << u"\u0663"_s << fatal;
        QTest::addRow("fullwidth digit one") << u"\uFF11"_s << fatal;
    }

    void groupCodeValueReadsOnlyDecimalNumbers()
    {
        QFETCH(QString, code);
        QFETCH(int, value);

        const std::u16string text = u16(code);
        // Keeps -1 if the call throws, because the assignment in the lambda is then not reached.
        int got = -1;
        const auto error = fatalErrorOf([&] { got = groupCodeValue(text); });
        if (value < 0) {
            QVERIFY2(error, qPrintable(u"read as "_s + QString::number(got)));
            // Compares only the start, as the rest of the place quotes the code that was read,
            // such as "x".
            QVERIFY(
                QString::fromStdString(error->where()).startsWith(u"Option1_Click: групов код"_s));
        } else {
            QVERIFY2(!error, error ? error->what() : "");
            QCOMPARE(got, value);
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(FailuresTest)
#include "failures_test.moc"
