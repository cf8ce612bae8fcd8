// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the window tells assistive technology, caught where Qt hands it to the
// platform (an update handler), on the offscreen platform: each result of a
// pupil's action is announced once, with the text it wrote, from an object no
// one can reach by moving the focus, after everything else the action told (a
// screen reader redraws its braille line for a state change, which would
// replace a result shown before it); the message box tells when the focus
// leaves it; no item of an unfocused word list is ever reported as focused, nor
// as selected unless the program selects it; the message box gives its lines as
// the text's own lines, in Bulgarian. The real screen reader's view of the same
// is accessibility.orca.*.

#include "application.h"
#include "window_fixture.h"
#include "word_bank.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <functional>

using tamrelo::test::WindowFixture;

namespace {

struct Heard
{
    QAccessible::Event type;
    QObject *object;
    int child;
    QString name{};    // the text of an ObjectShow's label, an announcement's message
    QString ownName{}; // an ObjectShow's own name
    QAccessible::Role parentRole = QAccessible::NoRole; // an ObjectShow's parent's role
    bool focusedChanged = false;                        // a StateChanged of the focused state
    QObject *label = nullptr;                           // an ObjectShow's one label
};

QList<Heard> heard;

void hear(QAccessibleEvent *event)
{
    Heard h{event->type(), event->object(), event->child()};
    // A notification that starts showing, with the text in its one label.
    if (event->type() == QAccessible::ObjectShow) {
        if (QAccessibleInterface *iface = event->accessibleInterface()) {
            h.ownName = iface->text(QAccessible::Name);
            if (iface->childCount() == 1 && iface->child(0)->role() == QAccessible::StaticText) {
                h.name = iface->child(0)->text(QAccessible::Name);
                h.label = iface->child(0)->object();
            }
            if (QAccessibleInterface *parent = iface->parent())
                h.parentRole = parent->role();
        }
    }
    if (event->type() == QAccessible::StateChanged)
        h.focusedChanged =
            static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().focused;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        h.name = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    heard.append(h);
}

// What was told away from the focus: with Qt 6.8 and later, Qt's announcements;
// before, the notifications of a status bar that start showing.
QStringList told()
{
    QStringList texts;
    for (const Heard &h : std::as_const(heard)) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (h.type == QAccessible::Announcement)
            texts << h.name;
#else
        if (h.type == QAccessible::ObjectShow) {
            texts << h.name;
            if (h.parentRole != QAccessible::StatusBar)
                texts << QStringLiteral("(shown outside a status bar)");
            // Orca 43 flashes a notification's labels on the braille line, and
            // leaves out a label whose text is in the notification's own name.
            if (!h.ownName.isEmpty())
                texts << QStringLiteral("(a notification with a name of its own)");
        }
#endif
    }
    return texts;
}

using Play = std::function<void(WindowFixture &)>;

void relate(WindowFixture &f, const QString &synonym, int option)
{
    f.clickWord(synonym);
    f.clickOption(option);
}

} // namespace

Q_DECLARE_METATYPE(Play)

class AnnouncementsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tamrelo::ui::setUpApplication();
        QAccessible::installUpdateHandler(hear);
        QAccessible::setActive(true);
    }
    void init() { heard.clear(); }

    void eachResultIsAnnouncedOnceWithWhatItWrote_data();
    void eachResultIsAnnouncedOnceWithWhatItWrote();
    void eachOfManyResultsIsToldWithItsOwnText();
    void eachActionChangesTheMessageBoxOnce_data();
    void eachActionChangesTheMessageBoxOnce();
    void noItemOfTheUnfocusedListIsReportedFocusedOrSelectedInPassing_data();
    void noItemOfTheUnfocusedListIsReportedFocusedOrSelectedInPassing();
    void noItemThatGoesIsToldUnselected_data();
    void noItemThatGoesIsToldUnselected();
    void enteringTheListAfterAClearReportsTheSelectedSynonym();
    void announcementsAreOutsideTheWindowsTree();
    void theMessageBoxTellsThatTheFocusLeftIt();
    void messageBoxLinesAreTheTextsLines();
    void messageBoxTellsItsLanguageAtEveryOffsetOfItsText_data();
    void messageBoxTellsItsLanguageAtEveryOffsetOfItsText();
};

void AnnouncementsTest::eachResultIsAnnouncedOnceWithWhatItWrote_data()
{
    QTest::addColumn<Play>("before");
    QTest::addColumn<Play>("action");
    QTest::addColumn<QStringList>("announced");

    const Play nothing = [](WindowFixture &) {};
    QTest::addRow("a right relation replaces the task text: its line")
        << nothing << Play([](WindowFixture &f) { relate(f, "договор", 0); })
        << QStringList{"контракт : договор"};
    QTest::addRow("a wrong relation appends its line: that line")
        << Play([](WindowFixture &f) { relate(f, "договор", 0); })
        << Play([](WindowFixture &f) { relate(f, "адаптация", 4); })
        << QStringList{"популярен : адаптация"};
    QTest::addRow("Провери: the heading and every wrong line") << Play([](WindowFixture &f) {
        relate(f, "договор", 4);
        relate(f, "адаптация", 3);
        relate(f, "бележит", 0);
    }) << Play([](WindowFixture &f) {
        f.clickCommand(1);
    }) << QStringList{"Грешно въведени:\nпопулярен : договор\nконтракт : бележит"};
    QTest::addRow("Провери twice: the same report again")
        << Play([](WindowFixture &f) { f.clickCommand(1); })
        << Play([](WindowFixture &f) { f.clickCommand(1); }) << QStringList{"Грешно въведени:"};
    QTest::addRow("Чисти: the prompt")
        << Play([](WindowFixture &f) { relate(f, "договор", 0); })
        << Play([](WindowFixture &f) { f.clickCommand(0); }) << QStringList{"Направете своя ибор!"};
    QTest::addRow("a base word with no synonym selected: nothing")
        << nothing << Play([](WindowFixture &f) { f.clickOption(2); }) << QStringList{};
    QTest::addRow("selecting a synonym: nothing")
        << nothing << Play([](WindowFixture &f) { f.clickWord("пакт"); }) << QStringList{};
}

void AnnouncementsTest::eachResultIsAnnouncedOnceWithWhatItWrote()
{
    QFETCH(Play, before);
    QFETCH(Play, action);
    QFETCH(QStringList, announced);

    WindowFixture f;
    QVERIFY(f.open());
    before(f);
    QCoreApplication::processEvents();
    heard.clear();
    action(f);
    // A result is told once the action's own events are out.
    QCoreApplication::processEvents();
    QCOMPARE(told(), announced);
    const auto announcement = [](const Heard &h) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return h.type == QAccessible::Announcement;
#else
        return h.type == QAccessible::ObjectShow;
#endif
    };
    const auto last = std::find_if(heard.crbegin(), heard.crend(), announcement);
    for (auto after = heard.crbegin(); last != heard.crend() && after != last; ++after) {
        QVERIFY2(after->type != QAccessible::StateChanged && after->type != QAccessible::Focus,
                 qPrintable(QStringLiteral("event %1 after the announcement").arg(after->type)));
    }
    QVERIFY(f.fatalErrors().empty());
}

void AnnouncementsTest::eachOfManyResultsIsToldWithItsOwnText()
{
    // Twenty relations, more results than the notifications that the announcer
    // takes in turn before Qt 6.8 (eight): each result is told with its own line.
    // A screen reader keeps the name of an object it has read, and reads a
    // notification's text some time after it shows: each result tells its
    // label's new name before it shows, also from a notification used again, and
    // leaves the result before it, read or not, where that was shown.
    WindowFixture f;
    QVERIFY(f.open());
    const QStringList words = f.words();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QObject *previousLabel = nullptr;
    QString previousLine;
#endif
    for (int i = 0; i < 20; ++i) {
        const int option = i % 6;
        const QString line = f.option(option)->text() + QStringLiteral(" : ") + words.at(i);
        heard.clear();
        relate(f, words.at(i), option);
        QCoreApplication::processEvents();
        QCOMPARE(told(), QStringList{line});
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        const auto shown = std::find_if(heard.cbegin(), heard.cend(), [](const Heard &h) {
            return h.type == QAccessible::ObjectShow;
        });
        QVERIFY(shown != heard.cend() && shown->label != nullptr);
        QVERIFY2(
            std::any_of(heard.cbegin(), shown,
                        [&](const Heard &h) {
                            return h.type == QAccessible::NameChanged && h.object == shown->label;
                        }),
            qPrintable(
                QStringLiteral("result %1 shown with no name change of its label").arg(i + 1)));
        if (previousLabel != nullptr) {
            QVERIFY2(
                QAccessible::queryAccessibleInterface(previousLabel)->text(QAccessible::Name) ==
                    previousLine,
                qPrintable(QStringLiteral("result %1 overwrote the one before").arg(i + 1)));
        }
        previousLabel = shown->label;
        previousLine = line;
#endif
    }
    QVERIFY(f.fatalErrors().empty());
}

void AnnouncementsTest::eachActionChangesTheMessageBoxOnce_data()
{
    QTest::addColumn<Play>("before");
    QTest::addColumn<Play>("action");
    QTest::addColumn<QString>("text"); // the box's text after the action

    // Wrong relations of the first synonyms, each to the base word after its
    // own, whose lines "Провери" lists.
    const auto wrong = [](int count) {
        return Play([count](WindowFixture &f) {
            for (int i = 0; i < count; ++i) {
                const QString word = f.list()->item(0)->text();
                const auto entry = std::find_if(tamrelo::WordBank::synonyms.begin(),
                                                tamrelo::WordBank::synonyms.end(),
                                                [&](const tamrelo::WordBankEntry &e) {
                                                    return QStringView(e.synonym) == word;
                                                });
                QVERIFY(entry != tamrelo::WordBank::synonyms.end());
                relate(f, word, (entry->groupCode.front() - u'0' + 1) % 6);
            }
        });
    };
    const Play nothing = [](WindowFixture &) {};
    QTest::addRow("a right relation replaces the task text")
        << nothing << Play([](WindowFixture &f) { relate(f, "договор", 0); })
        << "контракт : договор\n";
    QTest::addRow("a wrong relation appends its line")
        << Play([](WindowFixture &f) { relate(f, "договор", 0); })
        << Play([](WindowFixture &f) { relate(f, "адаптация", 4); })
        << "контракт : договор\nпопулярен : адаптация\n";
    QTest::addRow("Провери, one wrong line")
        << wrong(1) << Play([](WindowFixture &f) { f.clickCommand(1); })
        << "Грешно въведени:\nабстрактен : абсолвент\n";
    QTest::addRow("Провери, twenty wrong lines")
        << wrong(20) << Play([](WindowFixture &f) { f.clickCommand(1); }) << QString();
    QTest::addRow("Провери again, the same report") << Play([wrong](WindowFixture &f) {
        wrong(20)(f);
        f.clickCommand(1);
    }) << Play([](WindowFixture &f) { f.clickCommand(1); })
                                                    << QString();
    QTest::addRow("Чисти after a report") << Play([wrong](WindowFixture &f) {
        wrong(20)(f);
        f.clickCommand(1);
    }) << Play([](WindowFixture &f) { f.clickCommand(0); })
                                          << "Направете своя ибор!";
}

void AnnouncementsTest::eachActionChangesTheMessageBoxOnce()
{
    // A handler writes the box a line at a time ("Провери" once for the heading
    // and once more for each wrong line). A screen reader takes every change Qt
    // tells of, one after the other, before it gets to the result it speaks:
    // twenty wrong lines were twenty-one changes, which Orca took some 10 ms
    // each on an idle machine and several times that on a busy one. Each
    // action changes the box once, whatever it wrote.
    QFETCH(Play, before);
    QFETCH(Play, action);
    QFETCH(QString, text);

    WindowFixture f;
    QVERIFY(f.open());
    before(f);
    QCoreApplication::processEvents();
    const QString previous = f.text();
    heard.clear();
    action(f);
    QCoreApplication::processEvents();
    QStringList changes;
    for (const Heard &h : std::as_const(heard)) {
        if (h.object != f.messageBox())
            continue;
        if (h.type == QAccessible::TextInserted)
            changes << QStringLiteral("inserted");
        else if (h.type == QAccessible::TextRemoved)
            changes << QStringLiteral("removed");
        else if (h.type == QAccessible::TextUpdated)
            changes << QStringLiteral("updated");
    }
    // Qt tells a rewrite as the old text removed and the new one inserted.
    const QList<QStringList> once{{QStringLiteral("inserted")},
                                  {QStringLiteral("removed"), QStringLiteral("inserted")},
                                  {QStringLiteral("updated")}};
    QVERIFY2(once.contains(changes), qPrintable(changes.join(u' ')));
    if (text.isNull())
        QVERIFY(f.text().startsWith(u"Грешно въведени:\n") && f.text().count(u'\n') == 21);
    else
        QCOMPARE(f.text(), text);
    // Appending is told as the insertion of the new end, whatever else is told.
    if (f.text().startsWith(previous) && f.text() != previous)
        QCOMPARE(changes, QStringList{QStringLiteral("inserted")});
    QVERIFY(f.fatalErrors().empty());
}

void AnnouncementsTest::noItemOfTheUnfocusedListIsReportedFocusedOrSelectedInPassing_data()
{
    QTest::addColumn<Play>("action");
    QTest::addColumn<int>("selected"); // the row the program selects at the end, or -1
    // Qt makes the next row current and selected when the current one goes (the
    // one before it when the last goes): the list clears its current row first.
    QTest::addRow("a relation removes the selected synonym, the first")
        << Play([](WindowFixture &f) { relate(f, "абсолвент", 1); }) << -1;
    QTest::addRow("a relation removes the selected synonym, in the middle")
        << Play([](WindowFixture &f) { relate(f, "договор", 0); }) << -1;
    QTest::addRow("a relation removes the selected synonym, the last")
        << Play([](WindowFixture &f) { relate(f, "фиктивен", 2); }) << -1;
    QTest::addRow("Чисти refills the list and selects the first synonym")
        << Play([](WindowFixture &f) {
               relate(f, "договор", 0);
               f.clickCommand(0);
           })
        << 0;
}

void AnnouncementsTest::noItemOfTheUnfocusedListIsReportedFocusedOrSelectedInPassing()
{
    QFETCH(Play, action);
    QFETCH(int, selected);
    WindowFixture f;
    QVERIFY(f.open());
    action(f);
    QVERIFY(!f.list()->hasFocus());
    QCOMPARE(f.list()->currentRow(), selected);
    // After the focus left the list (the click on a base word or a command), the
    // list told of no focus of its own, and of no item selected but the one the
    // program selects: a screen reader speaks a selected item.
    qsizetype left = -1;
    for (qsizetype i = 0; i < heard.size(); ++i) {
        if (heard[i].type == QAccessible::Focus && heard[i].object != f.list())
            left = i;
    }
    QVERIFY(left >= 0);
    for (qsizetype i = left; i < heard.size(); ++i) {
        if (heard[i].object != f.list())
            continue;
        QVERIFY2(heard[i].type != QAccessible::Focus,
                 qPrintable(QStringLiteral("focus event for list item %1").arg(heard[i].child)));
        QVERIFY2(!((heard[i].type == QAccessible::SelectionAdd ||
                    heard[i].type == QAccessible::Selection) &&
                   heard[i].child != selected),
                 qPrintable(QStringLiteral("list item %1 reported selected").arg(heard[i].child)));
    }
    QVERIFY(f.fatalErrors().empty());
}

void AnnouncementsTest::noItemThatGoesIsToldUnselected_data()
{
    QTest::addColumn<Play>("before");
    QTest::addColumn<Play>("action");
    QTest::addRow("Чисти with a synonym selected") << Play([](WindowFixture &f) {
        f.clickCommand(0);
        f.clickWord("бележит");
    }) << Play([](WindowFixture &f) { f.clickCommand(0); });
    QTest::addRow("a relation of the selected synonym")
        << Play([](WindowFixture &f) { f.clickWord("бележит"); })
        << Play([](WindowFixture &f) { f.clickOption(4); });
}

void AnnouncementsTest::noItemThatGoesIsToldUnselected()
{
    QFETCH(Play, before);
    QFETCH(Play, action);
    WindowFixture f;
    QVERIFY(f.open());
    before(f);
    QCoreApplication::processEvents();
    heard.clear();
    action(f);
    QCoreApplication::processEvents();
    // The item that goes is not told unselected first: by the time a screen
    // reader looks at it, it is gone (Orca 48 asked a gone item some eighty
    // times after "Чисти", each call answered with an error).
    for (const Heard &h : std::as_const(heard)) {
        QVERIFY2(!(h.object == f.list() && h.type == QAccessible::SelectionRemove && h.child >= 0),
                 qPrintable(QStringLiteral("list item %1 told unselected").arg(h.child)));
    }
    QVERIFY(f.fatalErrors().empty());
}

void AnnouncementsTest::enteringTheListAfterAClearReportsTheSelectedSynonym()
{
    WindowFixture f;
    QVERIFY(f.open());
    f.clickCommand(0);
    QCOMPARE(f.list()->currentRow(), 0);
    heard.clear();
    f.list()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(), [&](const Heard &h) {
        return h.type == QAccessible::Focus && h.object == f.list() && h.child == 0;
    }));
    // Entering it with nothing current tells of the list only: the first Down
    // selects the first synonym.
    WindowFixture fresh;
    QVERIFY(fresh.open());
    heard.clear();
    fresh.list()->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    QCOMPARE(fresh.list()->currentRow(), -1);
    QVERIFY(f.fatalErrors().empty() && fresh.fatalErrors().empty());
}

void AnnouncementsTest::announcementsAreOutsideTheWindowsTree()
{
    WindowFixture f;
    QVERIFY(f.open());
    relate(f, "договор", 0);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f.window());
    QVERIFY(window);
    for (int i = 0; i < window->childCount(); ++i) {
        const QAccessible::Role role = window->child(i)->role();
        QVERIFY(role != QAccessible::StatusBar && role != QAccessible::Notification);
    }
}

void AnnouncementsTest::theMessageBoxTellsThatTheFocusLeftIt()
{
    // A screen reader started after the program never heard the box get the
    // focus, and so would not hear from Qt that it left. Where Qt passes no
    // focus state change on to AT-SPI (before 6.8), nothing is told.
    WindowFixture f;
    QVERIFY(f.open());
    QVERIFY(f.messageBox()->hasFocus());
    heard.clear();
    f.list()->setFocus(Qt::TabFocusReason);
    QCOMPARE(std::any_of(heard.cbegin(), heard.cend(),
                         [&](const Heard &h) {
                             return h.type == QAccessible::StateChanged &&
                                    h.object == f.messageBox() && h.focusedChanged;
                         }),
             TAMRELO_TELLS_FOCUS_LEFT);
    QVERIFY(f.fatalErrors().empty());
}

void AnnouncementsTest::messageBoxLinesAreTheTextsLines()
{
    WindowFixture f;
    QVERIFY(f.open());
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(f.messageBox());
    QVERIFY(box && box->textInterface());
    QAccessibleTextInterface *text = box->textInterface();
    QVERIFY(box->state().readOnly && box->state().multiLine);

    const QStringList lines = f.text().split(u'\n');
    // The first line wraps on screen; as a line it is whole, from any offset in it.
    QVERIFY(f.messageBox()->document()->firstBlock().layout()->lineCount() > 1);
    int start = -1;
    int end = -1;
    const QString first = text->textAtOffset(30, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(first.trimmed(), lines[0]);
    QCOMPARE(start, 0);
    QCOMPARE(text->textAfterOffset(30, QAccessible::LineBoundary, &start, &end).trimmed(),
             lines[1]);

    // Down and Up move the cursor by the same lines.
    f.messageBox()->setFocus();
    QTest::keyClick(f.messageBox(), Qt::Key_Down);
    QCOMPARE(text->cursorPosition(), lines[0].size() + 1);
    QTest::keyClick(f.messageBox(), Qt::Key_Down);
    QCOMPARE(text->cursorPosition(), lines[0].size() + lines[1].size() + 2);
    QTest::keyClick(f.messageBox(), Qt::Key_Up);
    QCOMPARE(text->cursorPosition(), lines[0].size() + 1);
    QCOMPARE(f.text(), lines.join(u'\n')); // nothing typed, nothing changed
}

void AnnouncementsTest::messageBoxTellsItsLanguageAtEveryOffsetOfItsText_data()
{
    // The offset: `shift` from the start of the text, or from its end.
    QTest::addColumn<bool>("fromEnd");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("inText");
    QTest::addRow("the first character") << false << 0 << true;
    QTest::addRow("a character inside") << false << 30 << true;
    QTest::addRow("the end, where the caret stands after the last character") << true << 0 << true;
    QTest::addRow("beyond the end") << true << 1 << false;
    QTest::addRow("before the start") << false << -1 << false;
}

void AnnouncementsTest::messageBoxTellsItsLanguageAtEveryOffsetOfItsText()
{
    QFETCH(bool, fromEnd);
    QFETCH(int, shift);
    QFETCH(bool, inText);
    WindowFixture f;
    QVERIFY(f.open());
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(f.messageBox())->textInterface();
    const int count = text->characterCount();
    QVERIFY(count > 30);
    int start = -2;
    int end = -2;
    const QString attributes = text->attributes((fromEnd ? count : 0) + shift, &start, &end);
    // Inside the text one run covers all of it; outside there is none.
    QCOMPARE(attributes, inText ? QStringLiteral("language:bg;") : QString());
    QCOMPARE(start, inText ? 0 : -1);
    QCOMPARE(end, inText ? count : -1);
}

QTEST_MAIN(AnnouncementsTest)
#include "announcements_test.moc"
