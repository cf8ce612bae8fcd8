// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Stands between the exercise and the window's own controls: passes every control
// operation on, writes it to a log ("Option1(3).Value(false)", "List1(0).ListIndex=0"),
// and throws FatalError at the one operation a test names. The window takes it
// through its controls-view parameter; the handlers then run exactly as in the
// program, and the log shows which of them ran and how far.

#include "controls.h"
#include "fatal_error.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace tamrelo::test {

struct OperationLog
{
    QStringList entries;
    // "List1(1).List" fails every List call of List1(1); empty: nothing fails.
    QString failAt;
    // What the failing call throws: the exercise's FatalError, a standard
    // exception, or something of no known kind.
    enum class Throw { Fatal, Standard, Unknown } throws = Throw::Fatal;

    qsizetype count(const QString &entry) const { return entries.count(entry); }
    // Each run of List1_Click unchecks Option1(0) once, whatever the state.
    qsizetype list1Clicks() const { return count(QStringLiteral("Option1(0).Value(false)")); }
};

class Spy
{
protected:
    Spy(QString name, OperationLog &log) : m_name(std::move(name)), m_log(log) {}

    void note(const QString &operation, const QString &detail = {}) const
    {
        const QString call = m_name + u'.' + operation;
        m_log.entries.append(call + detail);
        if (call != m_log.failAt)
            return;
        switch (m_log.throws) {
        case OperationLog::Throw::Fatal:
            throw FatalError(call.toStdString(), "отказ, подготвен от теста");
        case OperationLog::Throw::Standard:
            throw std::runtime_error(call.toStdString() + ": отказ, подготвен от теста");
        case OperationLog::Throw::Unknown:
            throw 42;
        }
    }

private:
    QString m_name;
    OperationLog &m_log;
};

class SpyList final : public ListControl, Spy
{
public:
    SpyList(ListControl &real, const QString &name, OperationLog &log)
        : Spy(name, log), m_real(real)
    {}

    Int16 ListCount() const override
    {
        note(QStringLiteral("ListCount"));
        return m_real.ListCount();
    }
    std::u16string List(Int16 position) const override
    {
        note(QStringLiteral("List"), QStringLiteral("(%1)").arg(position));
        return m_real.List(position);
    }
    void AddItem(std::u16string_view text) override
    {
        note(QStringLiteral("AddItem"));
        m_real.AddItem(text);
    }
    void RemoveItem(Int16 position) override
    {
        note(QStringLiteral("RemoveItem"), QStringLiteral("(%1)").arg(position));
        m_real.RemoveItem(position);
    }
    void Clear() override
    {
        note(QStringLiteral("Clear"));
        m_real.Clear();
    }
    Int16 ListIndex() const override
    {
        note(QStringLiteral("ListIndex"));
        return m_real.ListIndex();
    }
    void ListIndex(Int16 position) override
    {
        note(QStringLiteral("ListIndex"), QStringLiteral("=%1").arg(position));
        m_real.ListIndex(position);
    }

private:
    ListControl &m_real;
};

class SpyText final : public TextControl, Spy
{
public:
    SpyText(TextControl &real, OperationLog &log)
        : Spy(QStringLiteral("Text1(0)"), log), m_real(real)
    {}

    std::u16string Text() const override
    {
        note(QStringLiteral("Text"));
        return m_real.Text();
    }
    void Text(std::u16string_view text) override
    {
        note(QStringLiteral("Text"), QStringLiteral("="));
        m_real.Text(text);
    }

private:
    TextControl &m_real;
};

class SpyOption final : public OptionControl, Spy
{
public:
    SpyOption(OptionControl &real, const QString &name, OperationLog &log)
        : Spy(name, log), m_real(real)
    {}

    std::u16string Caption() const override
    {
        note(QStringLiteral("Caption"));
        return m_real.Caption();
    }
    void Value(bool checked) override
    {
        note(QStringLiteral("Value"),
             checked ? QStringLiteral("(true)") : QStringLiteral("(false)"));
        m_real.Value(checked);
    }

private:
    OptionControl &m_real;
};

// A spy over every control of a window, and the view that hands them out.
class SpyControls
{
public:
    SpyControls(const Controls &real, OperationLog &log)
        : m_list2(real.List2(), QStringLiteral("List2"), log), m_text(real.Text1(0), log)
    {
        for (Int16 i = 0; i < Controls::listGroupSize; ++i)
            m_list1[static_cast<std::size_t>(i)] =
                std::make_unique<SpyList>(real.List1(i), QStringLiteral("List1(%1)").arg(i), log);
        for (Int16 i = 0; i < Controls::optionGroupSize; ++i)
            m_option1[static_cast<std::size_t>(i)] = std::make_unique<SpyOption>(
                real.Option1(i), QStringLiteral("Option1(%1)").arg(i), log);
    }

    Controls view()
    {
        std::array<ListControl *, Controls::listGroupSize> list1{};
        for (std::size_t i = 0; i < list1.size(); ++i)
            list1[i] = m_list1[i].get();
        std::array<OptionControl *, Controls::optionGroupSize> option1{};
        for (std::size_t i = 0; i < option1.size(); ++i)
            option1[i] = m_option1[i].get();
        return Controls(list1, m_list2, m_text, option1);
    }

private:
    std::array<std::unique_ptr<SpyList>, Controls::listGroupSize> m_list1;
    SpyList m_list2;
    SpyText m_text;
    std::array<std::unique_ptr<SpyOption>, Controls::optionGroupSize> m_option1;
};

} // namespace tamrelo::test
