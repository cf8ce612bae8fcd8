// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One failure site of the exercise, played in the real window: the program's own
// window is built with a failing control in front of one of its controls (through
// the window's controls view), the pupil's event that runs the handler is sent to
// a real widget, and the program's real fatal-error report ends the process.
//
//   robustness_fatal_case CASE [--read-box]
//
// With --read-box (on a real display, where the report shows its box) the runner
// reads the box once it is shown and writes what the pupil sees to standard error:
// "box: caption: ...", "box: text: ..." (one line each), "box: button: ...",
// "box: face: ..." (the face every widget of the box draws with, or "mixed"), and
// "window: face: ..." for the main window's message box, to compare.
//
// Every control operation that the exercise makes after the failure is planned is
// traced to standard error as "trace: CONTROL.OPERATION", so the last trace line
// is the statement at which the handler stopped. A case that comes back from its
// event prints "no fatal error" and exits with status 0, which its test rejects.

#include "application.h"
#include "fatal_report.h"
#include "faulty_controls.h"
#include "main_window.h"
#include "window_accessibility.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace tamrelo;
using namespace tamrelo::test;

namespace {

bool tracing = false;

void trace(const std::string &control, const char *operation)
{
    if (tracing)
        std::fprintf(stderr, "trace: %s.%s\n", control.c_str(), operation);
}

class TracedList final : public ListControl
{
public:
    TracedList(std::string name, ListControl &inner) : m_name(std::move(name)), m_inner(inner) {}

    Int16 ListCount() const override { return trace(m_name, "ListCount"), m_inner.ListCount(); }
    std::u16string List(Int16 position) const override
    {
        trace(m_name, "List");
        if (m_throws)
            m_throws();
        return m_garbled ? std::u16string(u"x") : m_inner.List(position);
    }
    void AddItem(std::u16string_view text) override
    {
        trace(m_name, "AddItem");
        m_inner.AddItem(text);
    }
    void RemoveItem(Int16 position) override
    {
        trace(m_name, "RemoveItem");
        m_inner.RemoveItem(position);
    }
    void Clear() override
    {
        trace(m_name, "Clear");
        m_inner.Clear();
    }
    Int16 ListIndex() const override { return trace(m_name, "ListIndex"), m_inner.ListIndex(); }
    void ListIndex(Int16 position) override
    {
        trace(m_name, "ListIndex=");
        m_inner.ListIndex(position);
    }

    // From now on every item reads "x", which is no group code.
    void garble() { m_garbled = true; }
    // From now on reading an item throws what `raise` throws: an exception that
    // is no FatalError, as a control's own fault (or the library under it) may.
    void throwOnRead(std::function<void()> raise) { m_throws = std::move(raise); }

private:
    std::string m_name;
    ListControl &m_inner;
    bool m_garbled = false;
    std::function<void()> m_throws;
};

class TracedText final : public TextControl
{
public:
    explicit TracedText(TextControl &inner) : m_inner(inner) {}

    std::u16string Text() const override { return trace("Text1(0)", "Text"), m_inner.Text(); }
    void Text(std::u16string_view text) override
    {
        trace("Text1(0)", "Text=");
        m_inner.Text(text);
    }

private:
    TextControl &m_inner;
};

class TracedOption final : public OptionControl
{
public:
    TracedOption(std::string name, OptionControl &inner) : m_name(std::move(name)), m_inner(inner)
    {}

    std::u16string Caption() const override { return trace(m_name, "Caption"), m_inner.Caption(); }
    void Value(bool checked) override
    {
        trace(m_name, "Value=");
        m_inner.Value(checked);
    }

private:
    std::string m_name;
    OptionControl &m_inner;
};

std::string indexed(const char *group, int index)
{
    return std::string(group) + "(" + std::to_string(index) + ")";
}

// The window's own controls, each behind a failing decorator behind a tracer.
class Fronts
{
public:
    Controls view(const Controls &own)
    {
        std::array<ListControl *, 4> lists{};
        for (Int16 i = 0; i < 4; ++i) {
            const auto k = static_cast<std::size_t>(i);
            m_faultyLists[k] = std::make_unique<FaultyList>(indexed("List1", i), own.List1(i));
            m_lists[k] = std::make_unique<TracedList>(indexed("List1", i), *m_faultyLists[k]);
            lists[k] = m_lists[k].get();
        }
        m_faultyLog = std::make_unique<FaultyList>("List2", own.List2());
        m_log = std::make_unique<TracedList>("List2", *m_faultyLog);
        m_faultyText = std::make_unique<FaultyText>("Text1(0)", own.Text1(0));
        m_text = std::make_unique<TracedText>(*m_faultyText);
        std::array<OptionControl *, 6> options{};
        for (Int16 i = 0; i < 6; ++i) {
            const auto k = static_cast<std::size_t>(i);
            m_faultyOptions[k] =
                std::make_unique<FaultyOption>(indexed("Option1", i), own.Option1(i));
            m_options[k] =
                std::make_unique<TracedOption>(indexed("Option1", i), *m_faultyOptions[k]);
            options[k] = m_options[k].get();
        }
        return Controls(lists, *m_log, *m_text, options);
    }

    FaultyList &list(int index) { return *m_faultyLists.at(static_cast<std::size_t>(index)); }
    TracedList &tracedList(int index) { return *m_lists.at(static_cast<std::size_t>(index)); }
    FaultyList &log() { return *m_faultyLog; }
    FaultyText &text() { return *m_faultyText; }
    FaultyOption &option(int index) { return *m_faultyOptions.at(static_cast<std::size_t>(index)); }

private:
    std::array<std::unique_ptr<FaultyList>, 4> m_faultyLists;
    std::array<std::unique_ptr<TracedList>, 4> m_lists;
    std::unique_ptr<FaultyList> m_faultyLog;
    std::unique_ptr<TracedList> m_log;
    std::unique_ptr<FaultyText> m_faultyText;
    std::unique_ptr<TracedText> m_text;
    std::array<std::unique_ptr<FaultyOption>, 6> m_faultyOptions;
    std::array<std::unique_ptr<TracedOption>, 6> m_options;
};

// The pupil's gestures on the real widgets.
class Pupil
{
public:
    explicit Pupil(QWidget &window)
        : m_list(window.findChild<QListWidget *>()), m_group(window.findChild<QButtonGroup *>())
    {
        for (int i = 0; i < 6; ++i)
            m_options[static_cast<std::size_t>(i)] = m_group->button(i);
        for (QPushButton *button : window.findChildren<QPushButton *>())
            (button->text() == u"Чисти" ? m_clear : m_check) = button;
    }

    void clickItem(int row)
    {
        QListWidgetItem *item = m_list->item(row);
        m_list->scrollToItem(item);
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {},
                          m_list->visualItemRect(item).center());
    }
    void pressDownInList()
    {
        m_list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_list, Qt::Key_Down);
    }
    void clickOption(int index)
    {
        QAbstractButton *button = option(index);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    void spaceOnOption(int index)
    {
        QAbstractButton *button = option(index);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    void clickClear() { QTest::mouseClick(m_clear, Qt::LeftButton, {}, m_clear->rect().center()); }
    void clickCheck() { QTest::mouseClick(m_check, Qt::LeftButton, {}, m_check->rect().center()); }
    void spaceOnCheck()
    {
        m_check->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_check, Qt::Key_Space);
    }
    // Gives option button `index` the group index `id` instead, as a window with
    // a wrongly numbered group would have it.
    void renumberOption(int index, int id) { m_group->setId(option(index), id); }

    // "абсолвент" (code "1") related with "популярен" (4): one wrong entry.
    void relateWrongly()
    {
        clickItem(0);
        clickOption(4);
    }

private:
    // Option button `index` by the index it was made with.
    QAbstractButton *option(int index) const
    {
        return m_options.at(static_cast<std::size_t>(index));
    }

    QListWidget *m_list;
    QButtonGroup *m_group;
    std::array<QAbstractButton *, 6> m_options{};
    QPushButton *m_clear = nullptr;
    QPushButton *m_check = nullptr;
};

struct Case
{
    // What happens before the window is loaded (false: the failure is planned
    // before Form_Load).
    bool afterLoad = true;
    std::function<void(Pupil &)> prepare; // the state the handler needs
    std::function<void(Fronts &)> arm;    // plans the failure
    std::function<void(Pupil &)> trigger; // the event that runs the handler
};

std::function<void(Fronts &)> failList(int index, Operation operation, int nth = 1)
{
    return [=](Fronts &f) { f.list(index).failOn(operation, nth); };
}
std::function<void(Fronts &)> failLog(Operation operation, int nth = 1)
{
    return [=](Fronts &f) { f.log().failOn(operation, nth); };
}
std::function<void(Fronts &)> failText(Operation operation, int nth = 1)
{
    return [=](Fronts &f) { f.text().failOn(operation, nth); };
}
std::function<void(Fronts &)> failOption(int index, Operation operation, int nth = 1)
{
    return [=](Fronts &f) { f.option(index).failOn(operation, nth); };
}

const auto selectFirst = [](Pupil &p) { p.clickItem(0); };
const auto relateWithPopular = [](Pupil &p) { p.clickOption(4); };
const auto clickClear = [](Pupil &p) { p.clickClear(); };
const auto clickCheck = [](Pupil &p) { p.clickCheck(); };
const auto relateWrongly = [](Pupil &p) { p.relateWrongly(); };

// The cases by name; the test table in CMakeLists.txt says what each must report.
std::map<std::string, Case> cases()
{
    using Op = Operation;
    std::map<std::string, Case> c;
    // Form_Load, run at start as the program runs it.
    c["load.count"] = {false, {}, failList(0, Op::ListCount), {}};
    c["load.count-minus-one-overflows"] = {
        false, {}, [](Fronts &f) { f.list(0).reportCount(-32768); }, {}};
    // List1_Click, by a click on a synonym and by Down in the list.
    c["select.uncheck-first"] = {true, {}, failOption(0, Op::Value), selectFirst};
    c["select.uncheck-last"] = {
        true, {}, failOption(5, Op::Value), [](Pupil &p) { p.pressDownInList(); }};
    // Option1_Click, by a click on "популярен" or Space on it, with "абсолвент" selected.
    c["relate.selection"] = {true, selectFirst, failList(0, Op::ListIndexRead), relateWithPopular};
    c["relate.empty-message-box"] = {true, selectFirst, failText(Op::TextWrite), relateWithPopular};
    c["relate.empty-answer-log"] = {true, selectFirst, failLog(Op::Clear), relateWithPopular};
    c["relate.group-code"] = {true, selectFirst, failList(1, Op::List), relateWithPopular};
    c["relate.group-code-not-a-number"] = {
        true, selectFirst, [](Fronts &f) { f.tracedList(1).garble(); }, relateWithPopular};
    c["relate.standard-exception"] = {true, selectFirst,
                                      [](Fronts &f) {
                                          f.tracedList(1).throwOnRead(
                                              [] { throw std::length_error("basic_string"); });
                                      },
                                      relateWithPopular};
    c["relate.unknown-exception"] = {
        true, selectFirst, [](Fronts &f) { f.tracedList(1).throwOnRead([] { throw 42; }); },
        relateWithPopular};
    c["relate.caption"] = {true, selectFirst, failOption(4, Op::Caption), relateWithPopular};
    c["relate.log-entry"] = {true, selectFirst, failLog(Op::AddItem),
                             [](Pupil &p) { p.spaceOnOption(4); }};
    c["relate.read-message-box"] = {true, selectFirst, failText(Op::TextRead), relateWithPopular};
    c["relate.synonym"] = {true, selectFirst, failList(0, Op::List), relateWithPopular};
    c["relate.write-line"] = {true, selectFirst, failText(Op::TextWrite, 2), relateWithPopular};
    c["relate.remove-synonym"] = {true, selectFirst, failList(0, Op::RemoveItem),
                                  relateWithPopular};
    c["relate.remove-code"] = {true, selectFirst, failList(1, Op::RemoveItem), relateWithPopular};
    c["relate.option-index-the-group-lacks"] = {
        true, [](Pupil &p) { p.clickItem(0), p.renumberOption(4, 6); }, {}, relateWithPopular};
    // Command1_Click(0), "Чисти".
    c["clear.empty-words"] = {true, {}, failList(0, Op::Clear), clickClear};
    c["clear.empty-codes"] = {true, {}, failList(1, Op::Clear), clickClear};
    c["clear.master-word"] = {true, {}, failList(2, Op::List, 20), clickClear};
    c["clear.append-word"] = {true, {}, failList(0, Op::AddItem, 50), clickClear};
    c["clear.master-code"] = {true, {}, failList(3, Op::List), clickClear};
    c["clear.append-code"] = {true, {}, failList(1, Op::AddItem, 7), clickClear};
    c["clear.select-first"] = {true, {}, failList(0, Op::ListIndexWrite), clickClear};
    c["clear.uncheck-in-selection"] = {true, {}, failOption(3, Op::Value), clickClear};
    c["clear.prompt"] = {true, {}, failText(Op::TextWrite), clickClear};
    // Command1_Click(1), "Провери", after one wrong relation.
    c["check.count"] = {true, relateWrongly, failLog(Op::ListCount), clickCheck};
    c["check.count-minus-one-overflows"] = {
        true, relateWrongly, [](Fronts &f) { f.log().reportCount(-32768); }, clickCheck};
    c["check.heading"] = {true, relateWrongly, failText(Op::TextWrite),
                          [](Pupil &p) { p.spaceOnCheck(); }};
    c["check.entry"] = {true, relateWrongly, failLog(Op::List), clickCheck};
    c["check.read-message-box"] = {true, relateWrongly, failText(Op::TextRead), clickCheck};
    c["check.write-entry"] = {true, relateWrongly, failText(Op::TextWrite, 2), clickCheck};
    return c;
}

// Writes what the fatal-error box shows, once it is up; the pupil closes it.
void readBoxWhenShown(QTimer &poll, const QWidget &window)
{
    QObject::connect(&poll, &QTimer::timeout, [&poll, &window] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        poll.stop();
        std::string out = "box: caption: " + box->windowTitle().toStdString() + "\n";
        for (const QString &line : box->text().split(u'\n'))
            out += "box: text: " + line.toStdString() + "\n";
        for (const QAbstractButton *button : box->buttons())
            out += "box: button: " + button->text().toStdString() + "\n";
        QString face = QFontInfo(box->font()).family();
        for (const QWidget *widget : box->findChildren<QWidget *>())
            if (widget->isVisible() && QFontInfo(widget->font()).family() != face)
                face = QStringLiteral("mixed");
        out += "box: face: " + face.toStdString() + "\n";
        out += "window: face: " +
               QFontInfo(window.findChild<QPlainTextEdit *>()->font()).family().toStdString() +
               "\n";
        std::fputs(out.c_str(), stderr);
        std::fflush(stderr);
    });
    poll.start(20);
}

} // namespace

int main(int argc, char *argv[])
{
    // The case runner's own argument; the program under test reads none.
    const std::string name = argc > 1 ? argv[1] : "";
    const bool readBox = argc > 2 && std::string(argv[2]) == "--read-box";
    const std::map<std::string, Case> all = cases();
    const auto found = all.find(name);
    if (found == all.end()) {
        std::fprintf(stderr, "usage: robustness_fatal_case CASE; cases:\n");
        for (const auto &[caseName, unused] : all)
            std::fprintf(stderr, "  %s\n", caseName.c_str());
        return 2;
    }
    const Case &test = found->second;

    QApplication app(argc, argv);
    ui::setUpApplication();
    Fronts fronts;
    ui::MainWindow window(ui::reportFatalError,
                          [&fronts](const Controls &own) { return fronts.view(own); });
    ui::attachAccessibility(window);
    if (!test.afterLoad) {
        test.arm(fronts);
        tracing = true;
    }
    window.load();
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 3;
    }
    QTimer boxPoll;
    if (readBox)
        readBoxWhenShown(boxPoll, window);
    Pupil pupil(window);
    if (test.afterLoad) {
        if (test.prepare)
            test.prepare(pupil);
        if (test.arm)
            test.arm(fronts);
        tracing = true;
        if (test.trigger)
            test.trigger(pupil);
    }
    QCoreApplication::processEvents();
    std::fprintf(stderr, "no fatal error: the handler ran to its end\n");
    return 0;
}
