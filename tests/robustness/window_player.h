// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Plays pupil actions on the real MainWindow with mouse and key events, tells the
// model what each one means, and reads back everything the model predicts: the
// visible widgets directly, the hidden lists through the window's controls view.

#include "controls.h"
#include "exercise_model.h"
#include "main_window.h"
#include "pupil_actions.h"

#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tamrelo::robustness {

// Everything the comparison looks at, as the window shows and holds it.
struct Observation
{
    std::vector<std::u16string> words; // the visible word list
    std::vector<int> selectedRows;
    int currentRow = -1;
    std::array<bool, 6> checked{};
    std::u16string text;
    // The hidden lists as the exercise reaches them.
    std::vector<std::u16string> codes, masterWords, masterCodes, log;
    // Unchecks written to the option buttons, and emptyings of the answer log.
    long unchecks = 0;
    long logClears = 0;
    // A fatal error that reached the window's sink, if any.
    std::string fatal;
};

// The differences between what the model predicts and what the window shows,
// and any broken rule of the hidden lists; empty when they agree.
std::vector<std::string> differences(const ModelState &model, const Observation &window);

class WindowPlayer
{
public:
    // Opens a fresh window as the program does (made, loaded, shown, active).
    WindowPlayer();
    ~WindowPlayer();
    WindowPlayer(const WindowPlayer &) = delete;
    WindowPlayer &operator=(const WindowPlayer &) = delete;

    // Rows a Page Up or Page Down moves in this window's word list.
    int pageStep() const { return m_pageStep; }

    // Does `action` as the pupil would, tells `model` what it means, and says
    // what was done ("click item 3 «въображаем»").
    std::string perform(const Action &action, ExerciseModel &model);

    Observation observe() const;

    QWidget &window() const;

    // Lets the test stand in for the toolkit: `filter` sees every event to the
    // window's widgets first (it can swallow one to plant a fault). The window
    // takes `filter` over.
    void installEventFilter(QObject *filter);

private:
    class CountingList;
    class CountingOption;

    Controls observedControls(const Controls &own);
    void click(QWidget *target, QPoint at, Qt::KeyboardModifiers modifiers = {});
    void doubleClick(QWidget *target, QPoint at);
    std::string clickItem(std::uint16_t value, bool toggle, bool twice, ExerciseModel &model);
    // Where a click on option button `index` lands: its round mark or its caption.
    QPoint optionPoint(int index, bool onMark) const;
    std::string scroll(std::uint16_t value);
    std::string pressKey(Key key, ExerciseModel &model);
    std::string typeText(std::uint16_t value);
    // The option index of a radio button, the command index of a push button, or -1.
    int optionIndexOf(const QWidget *widget) const;
    int commandIndexOf(const QWidget *widget) const;
    std::string focusName() const;

    std::unique_ptr<ui::MainWindow> m_window;
    std::string m_fatal;
    std::unique_ptr<CountingList> m_log;
    std::array<std::unique_ptr<CountingOption>, 6> m_options;
    const ListControl *m_codes = nullptr;
    const ListControl *m_masterWords = nullptr;
    const ListControl *m_masterCodes = nullptr;

    QListWidget *m_list = nullptr;
    QPlainTextEdit *m_messageBox = nullptr;
    QLabel *m_label = nullptr;
    QButtonGroup *m_group = nullptr;
    std::array<QRadioButton *, 6> m_radios{};
    std::array<QPushButton *, 2> m_commands{};
    int m_pageStep = 1;
};

} // namespace tamrelo::robustness
