// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window.h"

#include "command_button.h"
#include "list_binding.h"
#include "message_edit.h"
#include "option_binding.h"
#include "start_content.h"
#include "text_binding.h"
#include "text_convert.h"
#include "window_font.h"
#include "word_list.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tamrelo::ui {

namespace {

std::string controlName(const ControlSpec &control)
{
    // Appended piece by piece: `"(" + std::to_string(...)` inserts at the front
    // of a temporary, which GCC 12 at -O3 misreads as an overlapping copy
    // (-Wrestrict; GCC 14 does not), and copies the digits once more, so this
    // stays when GCC 12 goes.
    std::string name(control.group);
    if (control.index != noIndex) {
        name += '(';
        name += std::to_string(control.index);
        name += ')';
    }
    return name;
}

QRect pixelRect(const TwipsRect &place)
{
    return {twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
            twipsToPixels(place.height)};
}

QColor toColor(const Rgb &rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

// Fills the whole rectangle with the colour: the palette role that the widget
// paints its background with, filled before the style draws on it.
void fillBackground(QWidget &widget, const Rgb &rgb)
{
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), toColor(rgb));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// A relation's line goes at the end of the message box, which a rewrite and an
// append leave scrolled to the top: from the seventh relation on the pupil
// would not see the line just made. Only the view moves; the caret stays at the
// start, where a screen reader that comes to the box begins to read.
void showTheEnd(QPlainTextEdit &box)
{
    QScrollBar *bar = box.verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace

MainWindow::MainWindow(FatalSink fatal, ControlsView view)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_fatal(std::move(fatal)), m_optionGroup(new QButtonGroup(this)),
      m_workingCodes("List1(1)", [this] { m_exercise->List1_Click(1); }),
      m_masterWords("List1(2)", [this] { m_exercise->List1_Click(2); }),
      m_masterCodes("List1(3)", [this] { m_exercise->List1_Click(3); }), m_answerLog("List2")
{
    setWindowTitle(QString::fromUtf8(windowSpec.webAddress.data(),
                                     static_cast<qsizetype>(windowSpec.webAddress.size())) +
                   u' ' + toQString(windowSpec.captionTitle));
    // Compiled in as pixels: no image is read or decoded before the window is shown.
    setWindowIcon(
        QIcon(QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(windowSpec.iconPixels),
                                        iconSize, iconSize, QImage::Format_ARGB32))));
    setFixedSize(twipsToPixels(windowSpec.clientWidth), twipsToPixels(windowSpec.clientHeight));
    fillBackground(*this, windowSpec.background);
    setFont(windowFont());

    m_optionGroup->setExclusive(true);
    // Once per real check, by mouse, Space or arrow keys; the silent unchecks of the
    // bindings and the uncheck of the button left behind do not count.
    connect(m_optionGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            dispatch("Option1_Click", Announce::AddedText, [this, id] {
                const QString before = m_messageBox->document()->toRawText();
                {
                    const TextBinding::Held held(*m_messageBoxBinding);
                    m_exercise->Option1_Click(static_cast<Int16>(id));
                }
                if (m_messageBox->document()->toRawText() != before)
                    showTheEnd(*m_messageBox);
            });
    });
    for (const ControlSpec &control : controlTable)
        createControl(control);
    setFocusOrder();

    dispatch("start", Announce::Nothing, [&] {
        std::array<OptionControl *, Controls::optionGroupSize> options{};
        std::transform(m_optionBindings.begin(), m_optionBindings.end(), options.begin(),
                       [](const std::unique_ptr<OptionBinding> &b) { return b.get(); });
        m_ownControls.emplace(
            std::array<ListControl *, Controls::listGroupSize>{
                m_wordListBinding.get(), &m_workingCodes, &m_masterWords, &m_masterCodes},
            m_answerLog, *m_messageBoxBinding, options);
        m_controls.emplace(view ? view(*m_ownControls) : *m_ownControls);
        m_exercise.emplace(*m_controls);
        fillWordLists(*m_controls);
    });
}

MainWindow::~MainWindow()
{
    // The widgets go first, while the exercise they report to is still there, and
    // nothing they report on their way runs a handler.
    m_stopped = true;
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void MainWindow::load()
{
    dispatch("Form_Load", Announce::Nothing, [this] { m_exercise->Form_Load(); });
}

void MainWindow::setResultSink(ResultSink sink)
{
    m_resultSink = std::move(sink);
}

MessageEdit &MainWindow::messageBox() const
{
    return *m_messageBox;
}

void MainWindow::createControl(const ControlSpec &control)
{
    QWidget *widget = nullptr;
    const QString caption = toQString(control.caption);
    switch (control.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(caption, this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        widget = label;
        break;
    }
    case ControlKind::Option: {
        auto *button = new QRadioButton(caption, this);
        m_optionGroup->addButton(button, control.index);
        m_optionBindings.at(static_cast<std::size_t>(control.index)) =
            std::make_unique<OptionBinding>(*button, *m_optionGroup);
        widget = button;
        break;
    }
    case ControlKind::List: {
        m_wordList = new WordList(this);
        m_wordList->setSelectionMode(QAbstractItemView::SingleSelection);
        m_wordList->setSortingEnabled(false);
        m_wordList->setUniformItemSizes(true);
        m_wordList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_wordListBinding = std::make_unique<ListBinding>(*m_wordList, controlName(control),
                                                          [this] { m_exercise->List1_Click(0); });
        connect(m_wordList, &QListWidget::itemSelectionChanged, this, [this] {
            dispatch("List1_Click", Announce::Nothing, [this] { m_exercise->List1_Click(0); });
        });
        widget = m_wordList;
        break;
    }
    case ControlKind::Command: {
        auto *button = new CommandButton(caption, this);
        const Int16 index = control.index;
        connect(button, &QPushButton::clicked, this, [this, index] {
            dispatch("Command1_Click", Announce::WholeText, [this, index] {
                const TextBinding::Held held(*m_messageBoxBinding);
                m_exercise->Command1_Click(index);
            });
        });
        widget = button;
        break;
    }
    case ControlKind::Text: {
        m_messageBox = new MessageEdit(this);
        m_messageBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_messageBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_messageBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_messageBox->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_messageBox->setTabChangesFocus(true);
        // Read by keyboard and mouse, line by line, but not changed by typing.
        m_messageBox->setReadOnly(true);
        m_messageBox->setTextInteractionFlags(Qt::TextSelectableByKeyboard |
                                              Qt::TextSelectableByMouse);
        m_messageBoxBinding = std::make_unique<TextBinding>(*m_messageBox);
        m_messageBoxBinding->Text(control.caption);
        widget = m_messageBox;
        break;
    }
    }

    widget->setObjectName(QString::fromStdString(controlName(control)));
    widget->setGeometry(pixelRect(control.place));
    if (control.background)
        fillBackground(*widget, *control.background);
    widget->setFocusPolicy(control.focusPosition > 0 ? Qt::StrongFocus : Qt::NoFocus);
    widget->setAccessibleName(toQString(control.accessibleName));
    widget->setAccessibleDescription(toQString(control.accessibleDescription));
    // The same words as help text: NVDA reads an element's FullDescription (the
    // accessible description) and Narrator its HelpText (Qt gives it the
    // What's This text, which Shift+F1 also shows).
    widget->setWhatsThis(toQString(control.accessibleDescription));
}

void MainWindow::setFocusOrder()
{
    std::vector<std::pair<int, QWidget *>> order;
    for (const ControlSpec &control : controlTable) {
        if (control.focusPosition > 0)
            order.emplace_back(control.focusPosition,
                               findChild<QWidget *>(QString::fromStdString(controlName(control)),
                                                    Qt::FindDirectChildrenOnly));
    }
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1].second, order[i].second);
    // The focus starts in the message box, the first control of the order.
    if (!order.empty())
        order.front().second->setFocus(Qt::OtherFocusReason);
}

void MainWindow::dispatch(const char *handler, Announce announce, const std::function<void()> &call)
{
    if (m_stopped)
        return;
    // What the message box held before, when a screen reader listens and the
    // handler's result is told.
    const bool telling =
        announce != Announce::Nothing && m_resultSink && QAccessible::isActive() && m_messageBox;
    const QString before = telling ? m_messageBox->document()->toRawText() : QString();
    try {
        call();
        if (telling)
            tellResult(announce, before);
    } catch (const FatalError &error) {
        m_stopped = true;
        m_fatal(error);
    } catch (const std::exception &error) {
        m_stopped = true;
        m_fatal(FatalError(handler, error.what()));
    } catch (...) {
        // Whatever else a control throws stops the program the same way.
        m_stopped = true;
        m_fatal(FatalError(handler, "изключение от непознат вид"));
    }
}

void MainWindow::tellResult(Announce announce, const QString &before)
{
    // Told once the pupil's action has had its own say: Qt reports a base word's
    // new checked state after the handlers of its toggle have returned, and a
    // screen reader redraws its braille line for it, which would replace a
    // result shown before it (Orca 43 and 48 both do).
    QMetaObject::invokeMethod(
        this,
        [this, announce, before, after = m_messageBox->document()->toRawText()] {
            if (!m_stopped && m_resultSink)
                m_resultSink(announce, before, after);
        },
        Qt::QueuedConnection);
}

} // namespace tamrelo::ui
