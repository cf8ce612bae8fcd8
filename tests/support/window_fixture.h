// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A fresh program window for one test, made, loaded, shown and active as the
// program does it, with a spy between the exercise and the controls and the
// fatal errors collected instead of ending the process.

#include "main_window.h"
#include "spy_controls.h"
#include "window_accessibility.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tamrelo::test {

// Types `text` key by key, Cyrillic included (QTest::keyClicks takes ASCII only):
// the key of a letter is its capital's code point, as a keyboard layout gives it.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

class WindowFixture
{
public:
    // `failAt` names the control operation that throws, for example "List1(1).List".
    explicit WindowFixture(const QString &failAt = {},
                           OperationLog::Throw throws = OperationLog::Throw::Fatal)
    {
        m_log.failAt = failAt;
        m_log.throws = throws;
        m_window = std::make_unique<ui::MainWindow>(
            [this](const FatalError &error) {
                m_fatalErrors.push_back(error.where());
                m_fatalReports.emplace_back(error.what());
            },
            [this](const Controls &real) {
                m_own.emplace(real);
                m_spies.emplace(real, m_log);
                return m_spies->view();
            });
        ui::attachAccessibility(*m_window);
        m_window->load();
        m_window->show();
    }

    // Waits until the window can take the pupil's input.
    [[nodiscard]] bool open() const { return QTest::qWaitForWindowActive(m_window.get()); }

    ui::MainWindow &window() const { return *m_window; }
    OperationLog &log() { return m_log; }
    // Where each fatal error happened, and the whole of what it says.
    const std::vector<std::string> &fatalErrors() const { return m_fatalErrors; }
    const std::vector<std::string> &fatalReports() const { return m_fatalReports; }

    template <typename Widget> Widget *control(const QString &name) const
    {
        return m_window->findChild<Widget *>(name);
    }
    QListWidget *list() const { return control<QListWidget>(QStringLiteral("List1(0)")); }
    QPlainTextEdit *messageBox() const
    {
        return control<QPlainTextEdit>(QStringLiteral("Text1(0)"));
    }
    QLabel *label() const { return control<QLabel>(QStringLiteral("Label1")); }
    QRadioButton *option(int index) const
    {
        return control<QRadioButton>(QStringLiteral("Option1(%1)").arg(index));
    }
    QPushButton *command(int index) const
    {
        return control<QPushButton>(QStringLiteral("Command1(%1)").arg(index));
    }

    // The message box as the pupil sees it: one line per break.
    QString text() const { return messageBox()->toPlainText(); }
    // The message box as the exercise reads it: the window's own Text operation,
    // with every line break a CR LF pair (and not noted in the log).
    QString controlText() const { return QString::fromStdU16String(m_own->Text1(0).Text()); }
    QStringList words() const
    {
        QStringList words;
        for (int row = 0; row < list()->count(); ++row)
            words.append(list()->item(row)->text());
        return words;
    }
    int checkedOptions() const
    {
        int checked = 0;
        for (int i = 0; i < 6; ++i)
            checked += option(i)->isChecked() ? 1 : 0;
        return checked;
    }

    // The pupil's mouse: on a word of the list (scrolled into view first), on an
    // option button's indicator, in the middle of a command button.
    void clickWord(const QString &word) const
    {
        const QList<QListWidgetItem *> items = list()->findItems(word, Qt::MatchExactly);
        QVERIFY2(items.size() == 1, qPrintable(word));
        list()->scrollToItem(items.first());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(items.first()).center());
    }
    void clickOption(int index) const
    {
        QRadioButton *button = option(index);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    void clickCommand(int index) const { QTest::mouseClick(command(index), Qt::LeftButton); }

private:
    // The spies outlive the window, whose controls view points at them.
    OperationLog m_log;
    std::optional<Controls> m_own;
    std::optional<SpyControls> m_spies;
    std::vector<std::string> m_fatalErrors;
    std::vector<std::string> m_fatalReports;
    std::unique_ptr<ui::MainWindow> m_window;
};

} // namespace tamrelo::test
