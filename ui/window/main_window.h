// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's one window.
//
//   pupil action -> widget signal -> MainWindow::dispatch -> Exercise handler
//                -> control operations (bindings, hidden lists) -> widgets
//
// The window is made from the control table in one loop. It owns the widgets, the
// bindings that carry out the control operations on them, the four hidden lists,
// the Controls view and the Exercise. Every handler runs through dispatch(),
// which turns any exception (a FatalError, or another that a control throws)
// into the fatal-error report; after one, no handler runs again.

#include "control_table.h"
#include "controls.h"
#include "exercise.h"
#include "fatal_error.h"
#include "fatal_report.h"
#include "memory_list.h"
#include "result_sink.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;

namespace tamrelo::ui {

class ListBinding;
class MessageEdit;
class WordList;
class OptionBinding;
class TextBinding;

class MainWindow final : public QWidget
{
public:
    // Receives a fatal error; the program's own sink reports it and ends the process.
    using FatalSink = std::function<void(const FatalError &)>;
    // Given the window's own controls, gives the view through which the exercise
    // reaches them. Without one the exercise uses the window's controls as they are.
    using ControlsView = std::function<Controls(const Controls &)>;

    // Makes every control with its start content; runs no handler.
    explicit MainWindow(FatalSink fatal = reportFatalError, ControlsView view = {});
    ~MainWindow() override;

    // Runs Form_Load. Once, after construction and before the window is shown.
    void load();

    // Where what the pupil's actions write into the message box is told from
    // now on (result_sink.h).
    void setResultSink(ResultSink sink);

    // The message box, for what assistive technology is told of it.
    MessageEdit &messageBox() const;

private:
    void createControl(const ControlSpec &control);
    void setFocusOrder();
    void dispatch(const char *handler, Announce announce, const std::function<void()> &call);
    // Tells the result sink what the pupil's action wrote into the message box.
    void tellResult(Announce announce, const QString &before);

    FatalSink m_fatal;
    bool m_stopped = false;

    QButtonGroup *m_optionGroup;
    WordList *m_wordList = nullptr;
    MessageEdit *m_messageBox = nullptr;
    ResultSink m_resultSink;

    std::unique_ptr<ListBinding> m_wordListBinding;
    std::unique_ptr<TextBinding> m_messageBoxBinding;
    std::array<std::unique_ptr<OptionBinding>, Controls::optionGroupSize> m_optionBindings;
    MemoryList m_workingCodes;
    MemoryList m_masterWords;
    MemoryList m_masterCodes;
    MemoryList m_answerLog;

    std::optional<Controls> m_ownControls;
    std::optional<Controls> m_controls;
    std::optional<Exercise> m_exercise;
};

} // namespace tamrelo::ui
