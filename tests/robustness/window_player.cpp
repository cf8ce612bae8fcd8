// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_player.h"

#include "fatal_error.h"
#include "window_accessibility.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>

#include <stdexcept>

namespace tamrelo::robustness {

namespace {

// Plays pupil gestures on a live window with Qt mouse, key and wheel events and keeps an exercise
// model in step with them. The constructor opens the window and, while it is being built, puts
// counting pass-throughs between the exercise and its answer log and option buttons. perform()
// then turns one action into events and, where the action means something to the exercise, into
// calls on the model. observe() takes a snapshot of the widgets, hidden lists, counters and first
// fatal error. differences() needs only that snapshot and the model's state, and turns every
// mismatch into a message.
std::string utf8(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString();
}

// CR and LF made visible, and long texts cut to their part around `at`.
std::string shown(std::u16string_view text, std::size_t at = 0)
{
    std::u16string part;
    // The part starts 40 characters before `at` and runs for at most 120. With `at` = 100 it
    // covers 60 to 179, with an ellipsis at each end that was cut. The comparison comes before the
    // subtraction because an unsigned `at - 40` would wrap for small positions.
    const std::size_t from = at > 40 ? at - 40 : 0;
    if (from > 0)
        part += u"…";
    for (std::size_t i = from; i < text.size() && i < from + 120; ++i) {
        if (text[i] == u'\r')
            part += u"\\r";
        else if (text[i] == u'\n')
            part += u"\\n";
        else
            part += text[i];
    }
    if (from + 120 < text.size())
        part += u"…";
    return "\"" + utf8(part) + "\"";
}

// Prints up to ten entries in full. A longer list shows its first eight and its last, with the
// number left out between them, then its true size in brackets.
std::string shown(const std::vector<std::u16string> &list)
{
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ", ";
        // The 9 stands for the eight entries already printed and the last one still to come. With
        // 12 entries the text says 3 more, `i` jumps to 11, and the last entry is printed below
        // before the loop ends.
        if (i == 8 && list.size() > 10) {
            out += "… " + std::to_string(list.size() - 9) + " more …, ";
            i = list.size() - 1;
        }
        out += utf8(list[i]);
    }
    return out + "] (" + std::to_string(list.size()) + ")";
}

// Stops at the end of the shorter list, so when one list is the beginning of the other the
// position is the shorter one's length: two entries against the same two and a third give position
// 2.
std::string firstDifference(const std::vector<std::u16string> &expected,
                            const std::vector<std::u16string> &actual)
{
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    return " (first difference at position " + std::to_string(i) + ")";
}

void compareList(std::vector<std::string> &out, const char *name,
                 const std::vector<std::u16string> &expected,
                 const std::vector<std::u16string> &actual)
{
    if (expected != actual)
        out.push_back(std::string(name) + ": expected " + shown(expected) + ", window has " +
                      shown(actual) + firstDifference(expected, actual));
}

// Reads through the control interface, as the exercise does, and not through a widget. The count
// is taken once, so the list must not change during the loop. A FatalError from either call goes
// on to the caller, and observe() turns it into a finding.
std::vector<std::u16string> readList(const ListControl &list)
{
    std::vector<std::u16string> items;
    const Int16 count = list.ListCount();
    for (Int16 i = 0; i < count; ++i)
        items.push_back(list.List(i));
    return items;
}

// The answer log entry of a wrong relation reads "base word : synonym", with a
// base word whose option index is not the synonym's group code.
bool isWrongEntry(const std::u16string &entry)
{
    for (int i = 0; i < 6; ++i) {
        const std::u16string head = baseWord(i) + u" : ";
        if (entry.starts_with(head)) {
            const std::u16string code = codeOf(entry.substr(head.size()));
            // An empty code is turned down, so the text after the colon must have a group code.
            // For base word 2, a synonym with code "3" is a wrong relation, while one with code
            // "2" is a right one and has no place in the log in this form. The single digit works
            // because `i` stays below 6.
            return !code.empty() && code != std::u16string(1, static_cast<char16_t>(u'0' + i));
        }
    }
    return false;
}

// The two arguments that QTest::keyClick needs for one key of the action list.
struct KeyPress
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a Key is added. The return after it serves only values outside the enumeration.
KeyPress qtKey(Key key)
{
    switch (key) {
    case Key::Tab:
        return {Qt::Key_Tab, Qt::NoModifier};
    case Key::Backtab:
        // Qt reports Shift+Tab as a key of its own, with the Shift modifier still set.
        return {Qt::Key_Backtab, Qt::ShiftModifier};
    case Key::Up:
        return {Qt::Key_Up, Qt::NoModifier};
    case Key::Down:
        return {Qt::Key_Down, Qt::NoModifier};
    case Key::Left:
        return {Qt::Key_Left, Qt::NoModifier};
    case Key::Right:
        return {Qt::Key_Right, Qt::NoModifier};
    case Key::Home:
        return {Qt::Key_Home, Qt::NoModifier};
    case Key::End:
        return {Qt::Key_End, Qt::NoModifier};
    case Key::PageUp:
        return {Qt::Key_PageUp, Qt::NoModifier};
    case Key::PageDown:
        return {Qt::Key_PageDown, Qt::NoModifier};
    case Key::Space:
        return {Qt::Key_Space, Qt::NoModifier};
    case Key::Return:
        return {Qt::Key_Return, Qt::NoModifier};
    case Key::Enter:
        // Qt keeps the Enter key of the number pad apart from Return, and marks it with the keypad
        // modifier.
        return {Qt::Key_Enter, Qt::KeypadModifier};
    case Key::Backspace:
        return {Qt::Key_Backspace, Qt::NoModifier};
    case Key::Delete:
        return {Qt::Key_Delete, Qt::NoModifier};
    case Key::Paste:
        // Paste, Cut and SelectAll go out as their Ctrl chords, so the focused widget itself
        // decides whether they do anything.
        return {Qt::Key_V, Qt::ControlModifier};
    case Key::Cut:
        return {Qt::Key_X, Qt::ControlModifier};
    case Key::SelectAll:
        return {Qt::Key_A, Qt::ControlModifier};
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

// Gives nothing for keys the model is not told about on the word list, such as Tab, Return or
// Paste. pressKey() still sends those to the window, so a list that reacted to one would show up
// as a difference.
std::optional<ListKey> listKey(Key key)
{
    switch (key) {
    case Key::Up:
        return ListKey::Up;
    case Key::Down:
        return ListKey::Down;
    case Key::Left:
        return ListKey::Left;
    case Key::Right:
        return ListKey::Right;
    case Key::Home:
        return ListKey::Home;
    case Key::End:
        return ListKey::End;
    case Key::PageUp:
        return ListKey::PageUp;
    case Key::PageDown:
        return ListKey::PageDown;
    case Key::Space:
        return ListKey::Space;
    default:
        return std::nullopt;
    }
}

// Things a pupil types into the message box, Cyrillic, Latin and signs.
constexpr std::array<const char16_t *, 6> typedTexts{
    u"абв", u"Здравей!", u"пакт", u"1", u" : ", u"x y z",
};

} // namespace

// The answer log, counting how often the exercise empties it.
class WindowPlayer::CountingList final : public ListControl
{
public:
    // Keeps only a reference, so the wrapped list must outlive this object.
    explicit CountingList(ListControl &inner) : m_inner(inner) {}

    Int16 ListCount() const override { return m_inner.ListCount(); }
    std::u16string List(Int16 position) const override { return m_inner.List(position); }
    void AddItem(std::u16string_view text) override { m_inner.AddItem(text); }
    void RemoveItem(Int16 position) override { m_inner.RemoveItem(position); }
    void Clear() override
    {
        // Counted before the call goes on, so an emptying that throws counts as well.
        ++clears;
        m_inner.Clear();
    }
    Int16 ListIndex() const override { return m_inner.ListIndex(); }
    void ListIndex(Int16 position) override { m_inner.ListIndex(position); }

    // Grows for as long as the window lives and is not reset between observations. differences()
    // holds it against the model's count of passes.
    long clears = 0;

private:
    ListControl &m_inner;
};

// An option button, counting the unchecks the exercise writes.
class WindowPlayer::CountingOption final : public OptionControl
{
public:
    explicit CountingOption(OptionControl &inner) : m_inner(inner) {}

    std::u16string Caption() const override { return m_inner.Caption(); }
    void Value(bool checked) override
    {
        // Only writes of False count. Checking a button passes through uncounted, so the sum over
        // the six buttons tells how often the whole row was unchecked.
        if (!checked)
            ++unchecks;
        m_inner.Value(checked);
    }

    long unchecks = 0;

private:
    OptionControl &m_inner;
};

// Both callbacks given to the window hold `this`, so the player must stay where it was made. The
// widget lookups throw instead of leaving a null pointer, and the other methods use these pointers
// without checking them again.
WindowPlayer::WindowPlayer()
{
    m_window = std::make_unique<ui::MainWindow>(
        [this](const FatalError &error) {
            // The first error is kept, since later ones may only follow from it.
            if (m_fatal.empty())
                m_fatal = error.what();
        },
        [this](const Controls &own) { return observedControls(own); });
    ui::attachAccessibility(*m_window);
    m_window->load();
    m_window->show();
    // Key presses go to QApplication::focusWidget(), which is null while none of the program's
    // windows is active. Without this wait the first keys could miss their widget.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        throw std::runtime_error("the window did not become active");

    // These lookups go by type alone, so they count on the window having one widget of each kind
    // that matters here.
    m_list = m_window->findChild<QListWidget *>();
    m_messageBox = m_window->findChild<QPlainTextEdit *>();
    m_label = m_window->findChild<QLabel *>();
    m_group = m_window->findChild<QButtonGroup *>();
    if (!m_list || !m_messageBox || !m_label || !m_group)
        throw std::runtime_error(
            "the window lacks a word list, message box, label or option group");
    for (int i = 0; i < 6; ++i) {
        // The id in the button group is the option index, the same number that baseWord() and the
        // model take. An unknown id gives a null button, the cast passes the null on, and the
        // check below throws.
        m_radios[static_cast<std::size_t>(i)] = qobject_cast<QRadioButton *>(m_group->button(i));
        if (!m_radios[static_cast<std::size_t>(i)])
            throw std::runtime_error("no option button with index " + std::to_string(i));
    }
    // The command buttons are told apart by caption. Their place in `m_commands`, 0 for "Чисти"
    // and 1 for "Провери", is also the index passed to the model, so the two must not be swapped.
    for (QPushButton *button : m_window->findChildren<QPushButton *>()) {
        if (button->text() == u"Чисти")
            m_commands[0] = button;
        else if (button->text() == u"Провери")
            m_commands[1] = button;
    }
    if (!m_commands[0] || !m_commands[1])
        throw std::runtime_error("the window lacks \"Чисти\" or \"Провери\"");

    // A page moves the cursor by one row less than the list shows.
    const int rowHeight = m_list->visualItemRect(m_list->item(0)).height();
    // A viewport 200 pixels high with rows of 20 shows 10 rows and gives a step of 9. The inner
    // maximum prevents a division by zero when a row has no height, and the outer one keeps the
    // step at 1 or more in a very low list.
    m_pageStep = std::max(1, m_list->viewport()->height() / std::max(1, rowHeight) - 1);
}

WindowPlayer::~WindowPlayer() = default;

QWidget &WindowPlayer::window() const
{
    return *m_window;
}

void WindowPlayer::installEventFilter(QObject *filter)
{
    // As a child of the window the filter is destroyed with it, so the caller must not delete it
    // or keep it on the stack.
    filter->setParent(m_window.get());
    // Reaches the widgets that exist now, at any depth. The window itself and widgets made later
    // do not get the filter.
    for (QWidget *widget : m_window->findChildren<QWidget *>())
        widget->installEventFilter(filter);
}

// The window calls this with its own controls and works with the view returned here. The view
// reaches the same controls, but the answer log and the option buttons go through the counting
// wrappers. A second call would replace the wrappers and start their counts at zero again.
Controls WindowPlayer::observedControls(const Controls &own)
{
    // Only addresses are kept, so the controls behind `own` must live for as long as observe() is
    // called. List1(0) is just passed on, because observe() reads the words from the list widget.
    m_codes = &own.List1(1);
    m_masterWords = &own.List1(2);
    m_masterCodes = &own.List1(3);
    m_log = std::make_unique<CountingList>(own.List2());
    std::array<OptionControl *, 6> options{};
    for (Int16 i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_options[k] = std::make_unique<CountingOption>(own.Option1(i));
        // The view gets plain pointers while `m_options` owns the wrappers, so they must stay in
        // place as long as the exercise runs.
        options[k] = m_options[k].get();
    }
    return Controls({&own.List1(0), &own.List1(1), &own.List1(2), &own.List1(3)}, *m_log,
                    own.Text1(0), options);
}

// Compares addresses only, so a null or foreign widget gives -1. The callers use the sign to tell
// whether the focus is on an option button.
int WindowPlayer::optionIndexOf(const QWidget *widget) const
{
    for (int i = 0; i < 6; ++i) {
        if (widget == m_radios[static_cast<std::size_t>(i)])
            return i;
    }
    return -1;
}

int WindowPlayer::commandIndexOf(const QWidget *widget) const
{
    for (int i = 0; i < 2; ++i) {
        if (widget == m_commands[static_cast<std::size_t>(i)])
            return i;
    }
    return -1;
}

std::string WindowPlayer::focusName() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return "nothing";
    // A scroll area and its viewport are two widgets, and either stands for the same control here.
    if (focus == m_list || focus == m_list->viewport())
        return "the word list";
    if (focus == m_messageBox || focus == m_messageBox->viewport())
        return "the message box";
    if (const int option = optionIndexOf(focus); option >= 0)
        return "\"" + utf8(baseWord(option)) + "\"";
    if (const int command = commandIndexOf(focus); command >= 0)
        return command == 0 ? "\"Чисти\"" : "\"Провери\"";
    return focus->metaObject()->className();
}

void WindowPlayer::click(QWidget *target, QPoint at, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(target, Qt::LeftButton, modifiers, at);
}

// What a mouse sends for a double-click: press, release, then the second press as
// a double-click event, and its release. (QTest::mouseDClick sends the third alone.)
void WindowPlayer::doubleClick(QWidget *target, QPoint at)
{
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

// Sends the click first and then tells the model. An empty list gets neither, and the returned
// text says so. If both flags were set, `twice` would win and no Ctrl would be sent.
std::string WindowPlayer::clickItem(std::uint16_t value, bool toggle, bool twice,
                                    ExerciseModel &model)
{
    const std::string how = twice ? "double-click" : toggle ? "Ctrl+click" : "click";
    const int count = m_list->count();
    if (count == 0)
        return how + " an item: the list is empty";
    // Any value finds a row, however short the list has become: 23 with ten items left gives row
    // 3.
    const int row = value % count;
    QListWidgetItem *item = m_list->item(row);
    // The pupil scrolls it into view first; scrolling runs nothing.
    m_list->scrollToItem(item);
    // The rectangle is in viewport coordinates, so it has to be read after the scrolling.
    const QPoint at = m_list->visualItemRect(item).center();
    if (twice)
        doubleClick(m_list->viewport(), at);
    else
        click(m_list->viewport(), at, toggle ? Qt::ControlModifier : Qt::NoModifier);
    // The second click of a double-click lands on the item it has just selected.
    model.clickItem(row, toggle);
    return how + " item " + std::to_string(row) + " «" + item->text().toStdString() + "»";
}

// Asks the style where it draws the parts of the button, so the point stays right under another
// style or font.
QPoint WindowPlayer::optionPoint(int index, bool onMark) const
{
    QRadioButton *radio = m_radios[static_cast<std::size_t>(index)];
    QStyleOptionButton option;
    // initFrom() copies what every widget has, such as its rectangle, state and font metrics. The
    // caption has to be set separately.
    option.initFrom(radio);
    option.text = radio->text();
    const QRect mark =
        radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    const QRect contents =
        radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    // The caption point is the middle of the text and not of the contents rectangle, which may
    // reach far beyond a short text. With contents starting at 20 and a text 60 wide, the click
    // lands at x = 50.
    return onMark
               ? mark.center()
               : QPoint(contents.left() + radio->fontMetrics().horizontalAdvance(radio->text()) / 2,
                        contents.center().y());
}

// The lowest bit of `value` picks the area and the next one the direction: 0 is the list down, 1
// the message box down, 2 the list up, 3 the message box up. The model is not told, so scrolling
// counts as changing nothing it predicts.
std::string WindowPlayer::scroll(std::uint16_t value)
{
    QAbstractScrollArea *area = value % 2 == 0 ? static_cast<QAbstractScrollArea *>(m_list)
                                               : static_cast<QAbstractScrollArea *>(m_messageBox);
    QWidget *viewport = area->viewport();
    const bool down = (value / 2) % 2 == 0;
    const QPoint at = viewport->rect().center();
    // Qt measures wheel turns in eighths of a degree, so 120 is one notch of 15 degrees. A
    // negative value turns towards the user and scrolls down.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    return std::string("scroll the ") + (area == m_list ? "word list" : "message box") +
           (down ? " down" : " up");
}

std::string WindowPlayer::pressKey(Key key, ExerciseModel &model)
{
    // The target and its name are settled before the key goes out, because a key such as Tab moves
    // the focus and must still be booked to the widget that received it.
    QWidget *target = QApplication::focusWidget();
    const std::string where = " (focus on " + focusName() + ")";
    // Without a focus the window gets the key. It matches none of the branches below, so the model
    // hears nothing.
    if (!target)
        target = m_window.get();

    if (target == m_list || target == m_list->viewport()) {
        if (const std::optional<ListKey> k = listKey(key))
            model.listKey(*k);
    } else if (const int option = optionIndexOf(target); option >= 0) {
        if (key == Key::Space)
            model.checkOption(option);
        else
            model.optionKey(option, key == Key::Up     ? OptionKey::Up
                                    : key == Key::Down ? OptionKey::Down
                                                       : OptionKey::Other);
    } else if (const int command = commandIndexOf(target); command >= 0) {
        // A command button takes Space, and Return and Enter while it has the focus.
        if (key == Key::Space || key == Key::Return || key == Key::Enter)
            model.command(command);
    }
    const KeyPress press = qtKey(key);
    QTest::keyClick(target, press.key, press.modifiers);
    return "press " + keyName(key) + where;
}

// Takes no model: typing counts as changing nothing it predicts, and text that did get into the
// message box would show up in differences().
std::string WindowPlayer::typeText(std::uint16_t value)
{
    std::string how;
    // Clicks only when the focus is elsewhere, so texts typed one after another go on from the
    // same cursor.
    if (QApplication::focusWidget() != m_messageBox) {
        click(m_messageBox->viewport(), m_messageBox->viewport()->rect().center());
        how = "click into the message box and ";
    }
    // Wraps around the six texts: 8 gives index 2, «пакт».
    const char16_t *text = typedTexts[value % typedTexts.size()];
    // Key by key, as a keyboard with a Bulgarian layout sends them: the key code
    // of the capital letter, the text of the letter typed. (QTest::keyClicks
    // takes Latin-1 only.)
    for (const QChar c : QString::fromUtf16(text))
        QTest::sendKeyEvent(QTest::Click, m_messageBox, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
    return how + "type «" + utf8(text) + "»";
}

// Returns the sentence that describes the step in a report. A gesture with no place to land
// returns early, before any event is sent or the model is told, so both sides stay as they were.
std::string WindowPlayer::perform(const Action &action, ExerciseModel &model)
{
    switch (action.gesture) {
    case Gesture::ClickItem:
        return clickItem(action.value, false, false, model);
    case Gesture::CtrlClickItem:
        return clickItem(action.value, true, false, model);
    case Gesture::DoubleClickItem:
        return clickItem(action.value, false, true, model);
    case Gesture::ClickBelowItems: {
        const int count = m_list->count();
        QWidget *viewport = m_list->viewport();
        // First free pixel row under the items, and 0 for an empty list. The list is scrolled to
        // its end first, since only there can free space show below the last item.
        int below = 0;
        if (count > 0) {
            m_list->scrollToBottom();
            below = m_list->visualItemRect(m_list->item(count - 1)).bottom() + 1;
        }
        if (below >= viewport->height() - 2)
            return "click below the items: the items fill the list";
        // Halfway between the last item and the lower edge: with the item ending at 149 in a
        // viewport 200 high, `below` is 150 and the click lands at y = 175.
        click(viewport, QPoint(viewport->width() / 2, (below + viewport->height()) / 2));
        model.clickBelowItems();
        return "click below the last item";
    }
    case Gesture::ClickOption: {
        // Values 0 to 5 mean the mark and larger ones the caption, so 8 is the caption of button
        // 2.
        const int index = action.value % 6;
        const bool onMark = action.value < 6;
        click(m_radios[static_cast<std::size_t>(index)], optionPoint(index, onMark));
        model.checkOption(index);
        return "click \"" + utf8(baseWord(index)) + "\"" +
               (onMark ? " on its mark" : " on its caption");
    }
    case Gesture::DoubleClickOption: {
        const int index = action.value % 6;
        doubleClick(m_radios[static_cast<std::size_t>(index)], optionPoint(index, true));
        // The second click lands on a checked button.
        model.checkOption(index);
        return "double-click \"" + utf8(baseWord(index)) + "\"";
    }
    case Gesture::ClickBesideOption: {
        QRadioButton *radio = m_radios[action.value % 6];
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect contents =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        // The 4 pixels keep the click clear of the text. With contents from 20, a text 60 wide and
        // a button 120 wide, `textEnd` is 84 and the click lands at x = 102.
        const int textEnd =
            contents.left() + radio->fontMetrics().horizontalAdvance(radio->text()) + 4;
        if (textEnd >= radio->width() - 2)
            return "click beside \"" + radio->text().toStdString() + "\": no room";
        // The event goes to the button's own widget, but the model is not told: a click to the
        // right of the caption counts as checking nothing.
        click(radio, QPoint((textEnd + radio->width()) / 2, radio->height() / 2));
        return "click beside \"" + radio->text().toStdString() + "\"";
    }
    case Gesture::ClickCommand: {
        const int index = action.value % 2;
        QPushButton *button = m_commands[static_cast<std::size_t>(index)];
        click(button, button->rect().center());
        model.command(index);
        return "click \"" + button->text().toStdString() + "\"";
    }
    case Gesture::DoubleClickCommand: {
        const int index = action.value % 2;
        QPushButton *button = m_commands[static_cast<std::size_t>(index)];
        doubleClick(button, button->rect().center());
        // A push button takes a double-click as two clicks.
        model.command(index);
        model.command(index);
        return "double-click \"" + button->text().toStdString() + "\"";
    }
    case Gesture::Scroll:
        return scroll(action.value);
    case Gesture::ClickMessageBox:
        click(m_messageBox->viewport(), m_messageBox->viewport()->rect().center());
        return "click into the message box";
    case Gesture::ClickLabel:
        click(m_label, m_label->rect().center());
        return "click the heading";
    case Gesture::ClickBackground: {
        // Left of the option buttons, where no control stands.
        const QPoint at(20, 100);
        // childAt() gives null only where no visible child widget lies, so the click really
        // reaches the window.
        if (m_window->childAt(at) != nullptr)
            return "click the background: a control stands there";
        click(m_window.get(), at);
        return "click the background";
    }
    case Gesture::Key:
        return pressKey(keyOf(action), model);
    case Gesture::TypeText:
        return typeText(action.value);
    }
    // Reached only by a gesture value outside the enumeration.
    return "?";
}

// Changes nothing in the window, so it can be called after every step. The counters it copies are
// totals since the window was opened, not since the last call.
Observation WindowPlayer::observe() const
{
    Observation seen;
    for (int i = 0; i < m_list->count(); ++i)
        seen.words.push_back(m_list->item(i)->text().toStdU16String());
    // All selected rows are kept, so that a second one, which the model cannot have, shows up as a
    // difference.
    for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes())
        seen.selectedRows.push_back(index.row());
    seen.currentRow = m_list->currentRow();
    for (std::size_t i = 0; i < 6; ++i)
        seen.checked[i] = m_radios[i]->isChecked();
    // The text as shown: every paragraph and line break read back as CR LF.
    for (const QChar c : m_messageBox->document()->toRawText()) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            seen.text += u"\r\n";
        else
            seen.text += c.unicode();
    }
    try {
        seen.codes = readList(*m_codes);
        seen.masterWords = readList(*m_masterWords);
        seen.masterCodes = readList(*m_masterCodes);
        seen.log = readList(*m_log);
    } catch (const FatalError &error) {
        // Lists not yet read stay empty, so differences in them may follow from this error. The
        // message names the reading as the cause.
        seen.fatal = std::string("reading a hidden list: ") + error.what();
    }
    for (const auto &option : m_options)
        seen.unchecks += option->unchecks;
    seen.logClears = m_log->clears;
    // An error that reached the window's sink replaces one met while reading the lists, as it came
    // first.
    if (!m_fatal.empty())
        seen.fatal = m_fatal;
    return seen;
}

// Tests every rule and does not stop at the first broken one, so one fault may give several
// messages.
std::vector<std::string> differences(const ModelState &model, const Observation &window)
{
    std::vector<std::string> out;
    if (!window.fatal.empty())
        out.push_back("fatal: " + window.fatal);

    if (model.text != window.text) {
        std::size_t at = 0;
        while (at < model.text.size() && at < window.text.size() &&
               model.text[at] == window.text[at])
            ++at;
        out.push_back("message box: expected " + shown(model.text, at) + ", window shows " +
                      shown(window.text, at) + " (first difference at character " +
                      std::to_string(at) + ")");
    }
    compareList(out, "word list", model.words, window.words);

    // Turned into a list of no or one row, so that it can be compared directly with whatever
    // number of rows the window has selected.
    const std::vector<int> selected =
        model.selected >= 0 ? std::vector<int>{model.selected} : std::vector<int>{};
    if (selected != window.selectedRows) {
        std::string rows;
        for (const int row : window.selectedRows)
            rows += (rows.empty() ? "" : ", ") + std::to_string(row);
        out.push_back("selection: expected " +
                      (model.selected >= 0 ? "row " + std::to_string(model.selected) : "none") +
                      ", window has " + (rows.empty() ? "none" : "rows " + rows));
    }
    if (model.current != window.currentRow)
        out.push_back("list cursor: expected row " + std::to_string(model.current) +
                      ", window has row " + std::to_string(window.currentRow));
    for (int i = 0; i < 6; ++i) {
        // Each button is compared by itself, so a check on the wrong button gives two messages:
        // one for the button that should be checked and one for the button that should not.
        if ((model.checked == i) != window.checked[static_cast<std::size_t>(i)])
            out.push_back("option buttons: \"" + utf8(baseWord(i)) + "\" should " +
                          (model.checked == i ? "" : "not ") + "be checked");
    }

    // The rules of the hidden lists, stated on the window alone.
    bool inStep = window.codes.size() == window.words.size();
    // `inStep` is part of the loop condition, so lists of different length are never indexed and
    // the loop ends at the first wrong code.
    for (std::size_t i = 0; inStep && i < window.words.size(); ++i)
        inStep = window.codes[i] == codeOf(window.words[i]);
    if (!inStep)
        out.push_back("working lists out of step: words " + shown(window.words) + ", codes " +
                      shown(window.codes));
    // The master lists are compared with the fixed ones and not with the model's state, since no
    // action may change them.
    compareList(out, "master word list", masterWords(), window.masterWords);
    compareList(out, "master code list", masterCodes(), window.masterCodes);
    for (const std::u16string &entry : window.log) {
        if (entry != u"1" && !isWrongEntry(entry))
            out.push_back("answer log: entry " + shown(entry) +
                          " is neither \"1\" nor a wrong relation");
    }
    // Within a pass each synonym related leaves the word list and adds one log entry, so the two
    // sizes together stay at the size of the master list. With 30 synonyms and 27 words left there
    // must be 3 entries. The rule does not hold before the model has started a pass.
    if (model.started && window.log.size() + window.words.size() != masterWords().size())
        out.push_back("answer log: " + std::to_string(window.log.size()) + " entries but " +
                      std::to_string(masterWords().size() - window.words.size()) +
                      " synonyms related in this pass");
    compareList(out, "answer log", model.log, window.log);
    bool anyChecked = false;
    for (const bool checked : window.checked)
        anyChecked = anyChecked || checked;
    if (anyChecked && !window.selectedRows.empty())
        out.push_back("option buttons: one is checked while a synonym is selected");

    // How often the handlers did what only they do.
    if (window.unchecks != 6 * model.listClicks)
        out.push_back("List1_Click runs: expected " + std::to_string(model.listClicks) +
                      " (6 unchecks each), window wrote " + std::to_string(window.unchecks) +
                      " unchecks");
    if (window.logClears != model.passes)
        out.push_back("passes begun (answer log emptied by a first relation): expected " +
                      std::to_string(model.passes) + ", window " +
                      std::to_string(window.logClears));
    return out;
}

} // namespace tamrelo::robustness
