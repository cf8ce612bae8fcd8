// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil without a mouse: whole passes played with key clicks alone, sent to the
// window as the keyboard sends them, so each one reaches whichever control has the
// focus. Tab and Shift+Tab move between controls, the arrow keys move inside the
// word list and inside the column of base words, Space checks a base word, and
// Space, Return or Enter presses a command button. The helpers look at where the
// focus is, as the pupil looks at the screen, and never touch a widget otherwise.
//
// The focus order is the message box, Option1(0), (1), (2), (3), (5), the word
// list, Option1(4), "Чисти", "Провери". As everywhere in Qt, the six base words
// are one stop for Tab: the group is entered at the button that had the focus
// last (Option1(0) going forwards, Option1(4) going backwards before any had it),
// and Up and Down move inside it, taking the check along when the button left
// was checked. So what Tab visits depends on the state: docs/screen-readers.md
// and the manual pages give the sequences that tabSequenceInEachState pins.

#include "application.h"
#include "fatal_error.h"
#include "main_window.h"
#include "window_accessibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using tamrelo::ui::MainWindow;

namespace {

struct Relation
{
    QString synonym;
    QString baseWord;
};
using Relations = QList<Relation>;

const QString clearPrompt = QStringLiteral("Направете своя ибор!");
const QString checkHeading = QStringLiteral("Грешно въведени:\n");

} // namespace

Q_DECLARE_METATYPE(Relation)

class KeyboardPassTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void focusFollowsTheOrderAndTheToolkitsConventions_data();
    void focusFollowsTheOrderAndTheToolkitsConventions();
    void arrowsInTheColumnLeaveTheSelectedSynonymAlone();
    void endAndHomeInTheWordList_data();
    void endAndHomeInTheWordList();
    void tabSequenceInEachState_data();
    void tabSequenceInEachState();
    void arrowsMoveTheCheckWithoutARelation_data();
    void arrowsMoveTheCheckWithoutARelation();
    void keyboardPassChecksExactlyTheWrongRelations_data();
    void keyboardPassChecksExactlyTheWrongRelations();
    void keyboardClearStartsTheExerciseAfresh_data();
    void keyboardClearStartsTheExerciseAfresh();

private:
    // One key click as the keyboard delivers it: to the window, which hands it to
    // the control with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString focusName() const;
    // The focused control's accessible name, as a screen reader says it.
    QString focusSpoken() const;
    // The state a row of a table starts from: at start, with `baseWord` checked
    // while no synonym is selected, or after a relation of `synonym` to it.
    bool reachState(const QString &state, const QString &baseWord, const QString &synonym);
    // Presses `key` until `done()` holds, at most `most` times.
    bool pressUntil(const std::function<bool()> &done, Qt::Key key,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier, int most = 12);

    // Tab to the word list, arrow to `synonym`.
    bool selectSynonym(const QString &synonym);
    // Shift+Tab back to the column of base words, arrow to `baseWord`, Space.
    bool checkBaseWord(const QString &baseWord);
    // Tab to the command button with `caption`, then `key`.
    bool pressCommand(const QString &caption, Qt::Key key);
    void relate(const Relation &relation);

    QListWidget *list() const { return m_window->findChild<QListWidget *>("List1(0)"); }
    QPlainTextEdit *messageBox() const { return m_window->findChild<QPlainTextEdit *>("Text1(0)"); }
    QString message() const { return messageBox()->toPlainText(); }
    QString selectedSynonym() const;
    QList<QRadioButton *> radiosTopToBottom() const;
    QStringList checkedBaseWords() const;

    std::unique_ptr<MainWindow> m_window;
    QStringList m_fatalErrors;
};

void KeyboardPassTest::initTestCase()
{
    tamrelo::ui::setUpApplication();
}

void KeyboardPassTest::init()
{
    m_fatalErrors.clear();
    m_window = std::make_unique<MainWindow>([this](const tamrelo::FatalError &error) {
        m_fatalErrors << QString::fromUtf8(error.what());
    });
    tamrelo::ui::attachAccessibility(*m_window);
    m_window->load();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(focusName(), QStringLiteral("Text1(0)"));
}

void KeyboardPassTest::cleanup()
{
    QCOMPARE(m_fatalErrors, QStringList());
    m_window.reset();
}

void KeyboardPassTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window->windowHandle(), key, modifiers);
}

QString KeyboardPassTest::focusName() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(nothing)");
}

QString KeyboardPassTest::focusSpoken() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->accessibleName() : QStringLiteral("(nothing)");
}

bool KeyboardPassTest::reachState(const QString &state, const QString &baseWord,
                                  const QString &synonym)
{
    if (state == "start")
        return true;
    if (state == "checked") {
        if (!checkBaseWord(baseWord))
            return false;
        // No synonym was selected: a check without a relation.
        return checkedBaseWords() == QStringList{baseWord} &&
               message().startsWith("Да се реализира проект");
    }
    if (state == "related") {
        relate({synonym, baseWord});
        return !QTest::currentTestFailed() && checkedBaseWords() == QStringList{baseWord};
    }
    return false;
}

bool KeyboardPassTest::pressUntil(const std::function<bool()> &done, Qt::Key key,
                                  Qt::KeyboardModifiers modifiers, int most)
{
    for (int i = 0; i < most && !done(); ++i)
        press(key, modifiers);
    return done();
}

QString KeyboardPassTest::selectedSynonym() const
{
    const QList<QListWidgetItem *> selected = list()->selectedItems();
    return selected.size() == 1 ? selected.front()->text() : QString();
}

QList<QRadioButton *> KeyboardPassTest::radiosTopToBottom() const
{
    QList<QRadioButton *> radios = m_window->findChildren<QRadioButton *>();
    std::sort(radios.begin(), radios.end(),
              [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    return radios;
}

QStringList KeyboardPassTest::checkedBaseWords() const
{
    QStringList checked;
    for (const QRadioButton *radio : radiosTopToBottom())
        if (radio->isChecked())
            checked << radio->text();
    return checked;
}

bool KeyboardPassTest::selectSynonym(const QString &synonym)
{
    if (!pressUntil([this] { return focusName() == "List1(0)"; }, Qt::Key_Tab))
        return false;
    const QList<QListWidgetItem *> found = list()->findItems(synonym, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    const int target = list()->row(found.front());
    const auto selectedRow = [this] {
        const QList<QListWidgetItem *> selected = list()->selectedItems();
        return selected.isEmpty() ? -1 : list()->row(selected.front());
    };
    if (selectedRow() == -1)
        press(Qt::Key_Down);
    const Qt::Key towards = selectedRow() < target ? Qt::Key_Down : Qt::Key_Up;
    pressUntil([&] { return selectedRow() == target; }, towards, Qt::NoModifier, 50);
    return selectedSynonym() == synonym;
}

bool KeyboardPassTest::checkBaseWord(const QString &baseWord)
{
    const QList<QRadioButton *> radios = radiosTopToBottom();
    const auto focusedRadio = [&] {
        const auto at = std::find(radios.begin(), radios.end(), QApplication::focusWidget());
        return at == radios.end() ? -1 : static_cast<int>(at - radios.begin());
    };
    if (!pressUntil([&] { return focusedRadio() >= 0; }, Qt::Key_Tab, Qt::ShiftModifier))
        return false;
    const auto target = std::find_if(radios.begin(), radios.end(),
                                     [&](const QRadioButton *r) { return r->text() == baseWord; });
    if (target == radios.end())
        return false;
    const int targetRow = static_cast<int>(target - radios.begin());
    const Qt::Key towards = focusedRadio() < targetRow ? Qt::Key_Down : Qt::Key_Up;
    if (!pressUntil([&] { return focusedRadio() == targetRow; }, towards, Qt::NoModifier, 6))
        return false;
    press(Qt::Key_Space);
    return true;
}

bool KeyboardPassTest::pressCommand(const QString &caption, Qt::Key key)
{
    const auto onCommand = [&] {
        const auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        return button && button->text() == caption;
    };
    if (!pressUntil(onCommand, Qt::Key_Tab))
        return false;
    press(key);
    return true;
}

void KeyboardPassTest::relate(const Relation &relation)
{
    const QString before = message();
    QVERIFY2(selectSynonym(relation.synonym), qPrintable("selecting " + relation.synonym));
    QCOMPARE(checkedBaseWords(), QStringList());
    QVERIFY2(checkBaseWord(relation.baseWord), qPrintable("reaching " + relation.baseWord));
    const QString line = relation.baseWord + " : " + relation.synonym + "\n";
    QVERIFY2(message().endsWith(line), qPrintable(message()));
    QVERIFY(list()->findItems(relation.synonym, Qt::MatchExactly).isEmpty());
    QCOMPARE(list()->selectedItems().size(), 0);
}

void KeyboardPassTest::focusFollowsTheOrderAndTheToolkitsConventions_data()
{
    // Each step is a key and the control that has the focus after it.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("focus");

    QTest::addRow("Tab goes around: message box, base words, list, Чисти, Провери")
        << QStringList{"Tab", "Tab", "Tab", "Tab", "Tab"}
        << QStringList{"Option1(0)", "List1(0)", "Command1(0)", "Command1(1)", "Text1(0)"};
    QTest::addRow("Shift+Tab goes around backwards, into the base words at Option1(4)")
        << QStringList{"Backtab", "Backtab", "Backtab", "Backtab", "Backtab"}
        << QStringList{"Command1(1)", "Command1(0)", "Option1(4)", "List1(0)", "Text1(0)"};
    QTest::addRow("Tab around, then Shift+Tab around: the base words are entered at Option1(0) "
                  "both ways, where the focus left them")
        << QStringList{"Tab",     "Tab",     "Tab",     "Tab",     "Tab",
                       "Backtab", "Backtab", "Backtab", "Backtab", "Backtab"}
        << QStringList{"Option1(0)",  "List1(0)",    "Command1(0)", "Command1(1)", "Text1(0)",
                       "Command1(1)", "Command1(0)", "List1(0)",    "Option1(0)",  "Text1(0)"};
    QTest::addRow("Up and Down walk the column as it stands on screen, without wrapping")
        << QStringList{"Tab",  "Up",   "Up",   "Up",   "Up",  "Down",
                       "Down", "Down", "Down", "Down", "Down"}
        << QStringList{"Option1(0)", "Option1(3)", "Option1(2)", "Option1(1)",
                       "Option1(1)", "Option1(2)", "Option1(3)", "Option1(0)",
                       "Option1(5)", "Option1(4)", "Option1(4)"};
    QTest::addRow("the base words are one stop, entered where the focus left them")
        << QStringList{"Tab", "Down", "Tab", "Backtab", "Backtab"}
        << QStringList{"Option1(0)", "Option1(5)", "List1(0)", "Option1(5)", "Text1(0)"};
    QTest::addRow("Tab from Option1(4) goes on to Чисти, the next in the order")
        << QStringList{"Tab", "Down", "Down", "Tab", "Backtab"}
        << QStringList{"Option1(0)", "Option1(5)", "Option1(4)", "Command1(0)", "Option1(4)"};
    // On a command button the arrows move the focus as Shift+Tab (Up, Left) and
    // Tab (Down, Right) do, as on every Qt push button.
    QTest::addRow("Up on Провери goes to Чисти, Up on Чисти to популярен")
        << QStringList{"Backtab", "Up", "Up"}
        << QStringList{"Command1(1)", "Command1(0)", "Option1(4)"};
    QTest::addRow("Down on Провери goes to the message box, Down on Чисти to Провери")
        << QStringList{"Backtab", "Backtab", "Down", "Down"}
        << QStringList{"Command1(1)", "Command1(0)", "Command1(1)", "Text1(0)"};
    QTest::addRow("Left and Right on the command buttons as Up and Down")
        << QStringList{"Backtab", "Left", "Right", "Right"}
        << QStringList{"Command1(1)", "Command1(0)", "Command1(1)", "Text1(0)"};
}

void KeyboardPassTest::focusFollowsTheOrderAndTheToolkitsConventions()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, focus);
    QCOMPARE(keys.size(), focus.size());

    const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keyNamed{
        {"Tab", {Qt::Key_Tab, Qt::NoModifier}},   {"Backtab", {Qt::Key_Tab, Qt::ShiftModifier}},
        {"Up", {Qt::Key_Up, Qt::NoModifier}},     {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}}, {"Right", {Qt::Key_Right, Qt::NoModifier}},
    };
    QStringList seen;
    for (const QString &name : keys) {
        QVERIFY(keyNamed.contains(name));
        press(keyNamed[name].first, keyNamed[name].second);
        seen << focusName();
    }
    QCOMPARE(seen, focus);
    // Moving the focus is no action of the exercise: nothing checked, nothing
    // selected, the task text untouched.
    QCOMPARE(checkedBaseWords(), QStringList());
    QCOMPARE(list()->selectedItems().size(), 0);
    QVERIFY(message().startsWith("Да се реализира проект"));
}

// End and Home in the word list, entered by Tab with no word selected. The first
// End or Home, like the first Down, selects the first word (at focus-in the list
// has no current word, and Qt moves from none to the first); after that End
// selects the last word and Home the first.
void KeyboardPassTest::endAndHomeInTheWordList_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("selected");
    QTest::addRow("End, End") << QList<int>{Qt::Key_End, Qt::Key_End}
                              << QStringList{"абсолвент", "фиктивен"};
    QTest::addRow("Home, End, Home") << QList<int>{Qt::Key_Home, Qt::Key_End, Qt::Key_Home}
                                     << QStringList{"абсолвент", "фиктивен", "абсолвент"};
    QTest::addRow("Down, End") << QList<int>{Qt::Key_Down, Qt::Key_End}
                               << QStringList{"абсолвент", "фиктивен"};
}

void KeyboardPassTest::endAndHomeInTheWordList()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, selected);
    QVERIFY(pressUntil([this] { return focusName() == "List1(0)"; }, Qt::Key_Tab));
    QCOMPARE(selectedSynonym(), QString());
    QStringList seen;
    for (const int key : keys) {
        press(Qt::Key(key));
        seen << selectedSynonym();
    }
    QCOMPARE(seen, selected);
}

void KeyboardPassTest::arrowsInTheColumnLeaveTheSelectedSynonymAlone()
{
    QVERIFY(selectSynonym("договор"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("Option1(0)"));
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down,
                              Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
        press(key);
    QCOMPARE(focusName(), QStringLiteral("Option1(4)"));
    // Moving the focus checks nothing, so nothing is related yet.
    QCOMPARE(checkedBaseWords(), QStringList());
    QCOMPARE(selectedSynonym(), QStringLiteral("договор"));
    QVERIFY(message().startsWith("Да се реализира проект"));
    // Space on the base word the focus stopped at relates the synonym to it.
    press(Qt::Key_Space);
    QCOMPARE(checkedBaseWords(), QStringList{"популярен"});
    QCOMPARE(message(), QStringLiteral("популярен : договор\n"));
}

void KeyboardPassTest::tabSequenceInEachState_data()
{
    // From the message box, Tab (or Shift+Tab) until the focus is back in it:
    // the controls visited, by the names a screen reader says.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("baseWord");
    QTest::addColumn<QString>("synonym");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("stops");

    const QString box = QStringLiteral("Съобщения");
    const QString list = QStringLiteral("Синоними");
    const QString clear = QStringLiteral("Чисти");
    const QString check = QStringLiteral("Провери");

    // No base word has had the focus: Tab enters the column at the first in the
    // focus order, Shift+Tab at the last.
    QTest::addRow("at start, Tab") << "start" << QString() << QString() << false
                                   << QStringList{"контракт", list, clear, check, box};
    QTest::addRow("at start, Shift+Tab") << "start" << QString() << QString() << true
                                         << QStringList{check, clear, "популярен", list, box};
    // From then on the base word that had the focus last is the column's one stop:
    // before the list for five of them, after it for "популярен".
    QTest::addRow("абитуриент checked, Tab")
        << "checked"
        << "абитуриент" << QString() << false << QStringList{"абитуриент", list, clear, check, box};
    QTest::addRow("абитуриент checked, Shift+Tab")
        << "checked"
        << "абитуриент" << QString() << true << QStringList{check, clear, list, "абитуриент", box};
    QTest::addRow("популярен checked, Tab")
        << "checked"
        << "популярен" << QString() << false << QStringList{list, "популярен", clear, check, box};
    QTest::addRow("популярен checked, Shift+Tab")
        << "checked"
        << "популярен" << QString() << true << QStringList{check, clear, "популярен", list, box};
    QTest::addRow("after a relation to кратковременен, Tab")
        << "related"
        << "кратковременен"
        << "мигновен" << false << QStringList{"кратковременен", list, clear, check, box};
    QTest::addRow("after a relation to кратковременен, Shift+Tab")
        << "related"
        << "кратковременен"
        << "мигновен" << true << QStringList{check, clear, list, "кратковременен", box};
    QTest::addRow("after a relation to популярен, Tab")
        << "related"
        << "популярен"
        << "прочут" << false << QStringList{list, "популярен", clear, check, box};
    QTest::addRow("after a relation to популярен, Shift+Tab")
        << "related"
        << "популярен"
        << "прочут" << true << QStringList{check, clear, "популярен", list, box};
}

void KeyboardPassTest::tabSequenceInEachState()
{
    QFETCH(QString, state);
    QFETCH(QString, baseWord);
    QFETCH(QString, synonym);
    QFETCH(bool, backwards);
    QFETCH(QStringList, stops);

    QVERIFY2(reachState(state, baseWord, synonym), qPrintable(state + " " + baseWord));
    QVERIFY(pressUntil([this] { return focusName() == "Text1(0)"; }, Qt::Key_Tab));
    const QStringList checked = checkedBaseWords();
    const QString text = message();

    QStringList seen;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        seen << focusSpoken();
    }
    QCOMPARE(seen, stops);
    // Tab only moves the focus.
    QCOMPARE(checkedBaseWords(), checked);
    QCOMPARE(message(), text);
}

void KeyboardPassTest::arrowsMoveTheCheckWithoutARelation_data()
{
    // With a base word checked no synonym is selected (selecting one clears the
    // check): Up and Down move the focus and the check to the base word above or
    // below on screen, which relates nothing. The column does not wrap.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("baseWord");
    QTest::addColumn<QString>("synonym");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("checkedAfter");

    QTest::addRow("after a relation to аклиматизация, Up")
        << "related"
        << "аклиматизация"
        << "свикване" << QStringList{"Up"} << "абстрактен";
    QTest::addRow("after a relation to аклиматизация, Down")
        << "related"
        << "аклиматизация"
        << "свикване" << QStringList{"Down"} << "контракт";
    QTest::addRow("after a relation to абитуриент, Up at the top")
        << "related"
        << "абитуриент"
        << "зрелостник" << QStringList{"Up"} << "абитуриент";
    QTest::addRow("after a relation to популярен, Down at the bottom")
        << "related"
        << "популярен"
        << "прочут" << QStringList{"Down"} << "популярен";
    QTest::addRow("контракт checked without a synonym, Down, Down")
        << "checked"
        << "контракт" << QString() << QStringList{"Down", "Down"} << "популярен";
}

void KeyboardPassTest::arrowsMoveTheCheckWithoutARelation()
{
    QFETCH(QString, state);
    QFETCH(QString, baseWord);
    QFETCH(QString, synonym);
    QFETCH(QStringList, keys);
    QFETCH(QString, checkedAfter);

    QVERIFY2(reachState(state, baseWord, synonym), qPrintable(state + " " + baseWord));
    QCOMPARE(focusSpoken(), baseWord);
    const QString text = message();
    const int count = list()->count();
    for (const QString &key : keys)
        press(key == "Up" ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(focusSpoken(), checkedAfter);
    QCOMPARE(checkedBaseWords(), QStringList{checkedAfter});
    QCOMPARE(message(), text);
    QCOMPARE(list()->count(), count);
    QCOMPARE(list()->selectedItems().size(), 0);
    // Back in the list, the first Down selects the first synonym, which clears
    // the check.
    QVERIFY(pressUntil([this] { return focusName() == "List1(0)"; }, Qt::Key_Tab));
    press(Qt::Key_Down);
    QCOMPARE(selectedSynonym(), list()->item(0)->text());
    QCOMPARE(checkedBaseWords(), QStringList());
}

void KeyboardPassTest::keyboardPassChecksExactlyTheWrongRelations_data()
{
    QTest::addColumn<Relations>("relations");
    QTest::addColumn<Qt::Key>("commandKey");
    QTest::addColumn<QStringList>("wrong");

    QTest::addRow("one right, one wrong; Провери with Space")
        << Relations{{"договор", "контракт"}, {"адаптация", "абитуриент"}} << Qt::Key_Space
        << QStringList{"абитуриент : адаптация"};
    QTest::addRow("three wrong in the order made; Провери with Return")
        << Relations{{"фиктивен", "популярен"},
                     {"абсолвент", "абстрактен"},
                     {"пакт", "кратковременен"}}
        << Qt::Key_Return
        << QStringList{"популярен : фиктивен", "абстрактен : абсолвент", "кратковременен : пакт"};
    QTest::addRow("only right relations; Провери with Enter")
        << Relations{{"прочут", "популярен"},
                     {"свикване", "аклиматизация"},
                     {"мигновен", "кратковременен"}}
        << Qt::Key_Enter << QStringList{};
    QTest::addRow("every base word, right and wrong mixed; Провери with Space")
        << Relations{{"зрелостник", "абитуриент"},  {"въображаем", "абстрактен"},
                     {"отвлечен", "аклиматизация"}, {"нагаждане", "аклиматизация"},
                     {"пакт", "контракт"},          {"тленен", "популярен"},
                     {"измислен", "кратковременен"}}
        << Qt::Key_Space
        << QStringList{"аклиматизация : отвлечен", "популярен : тленен",
                       "кратковременен : измислен"};
}

void KeyboardPassTest::keyboardPassChecksExactlyTheWrongRelations()
{
    QFETCH(Relations, relations);
    QFETCH(Qt::Key, commandKey);
    QFETCH(QStringList, wrong);

    QString relationLines;
    for (const Relation &relation : relations) {
        relate(relation);
        if (QTest::currentTestFailed())
            return;
        relationLines += relation.baseWord + " : " + relation.synonym + "\n";
    }
    // The first relation replaced the task text; each one added its line.
    QCOMPARE(message(), relationLines);
    QCOMPARE(list()->count(), 50 - relations.size());

    QVERIFY(pressCommand("Провери", commandKey));
    QString report = checkHeading;
    for (const QString &line : wrong)
        report += line + "\n";
    QCOMPARE(message(), report);
}

void KeyboardPassTest::keyboardClearStartsTheExerciseAfresh_data()
{
    QTest::addColumn<Qt::Key>("commandKey");
    QTest::addRow("Чисти and Провери with Space") << Qt::Key_Space;
    QTest::addRow("Чисти and Провери with Return") << Qt::Key_Return;
    QTest::addRow("Чисти and Провери with Enter") << Qt::Key_Enter;
}

void KeyboardPassTest::keyboardClearStartsTheExerciseAfresh()
{
    QFETCH(Qt::Key, commandKey);

    for (const Relation &relation :
         Relations{{"адаптация", "абитуриент"}, {"договор", "контракт"}}) {
        relate(relation);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(pressCommand("Чисти", commandKey));
    QCOMPARE(message(), clearPrompt);
    QCOMPARE(list()->count(), 50);
    QCOMPARE(selectedSynonym(), QStringLiteral("абсолвент"));
    QCOMPARE(checkedBaseWords(), QStringList());

    // The first synonym is selected already: straight back to the base words.
    QVERIFY(checkBaseWord("абитуриент"));
    QCOMPARE(message(), QStringLiteral("абитуриент : абсолвент\n"));
    // The wrong relation made before Чисти is gone from the check.
    QVERIFY(pressCommand("Провери", commandKey));
    QCOMPARE(message(), checkHeading);
}

QTEST_MAIN(KeyboardPassTest)
#include "keyboard_pass_test.moc"
