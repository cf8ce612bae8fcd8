// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "faulty_controls.h"

#include "fatal_error.h"

namespace tamrelo::test {

std::string_view operationName(Operation operation)
{
    switch (operation) {
    case Operation::ListCount:
        return "ListCount";
    case Operation::List:
        return "List";
    case Operation::AddItem:
        return "AddItem";
    case Operation::RemoveItem:
        return "RemoveItem";
    case Operation::Clear:
        return "Clear";
    case Operation::ListIndexRead:
        return "ListIndex";
    case Operation::ListIndexWrite:
        return "ListIndex=";
    case Operation::TextRead:
        return "Text";
    case Operation::TextWrite:
        return "Text=";
    case Operation::Caption:
        return "Caption";
    case Operation::Value:
        return "Value=";
    }
    return "?";
}

// Holds one plan at a time: a second call replaces the first and its count.
void Faulty::failOn(Operation operation, int nth)
{
    m_planned = operation;
    m_remaining = nth;
}

void Faulty::pass(Operation operation) const
{
    // Only calls of the planned operation count down, since the first test ends the condition for
    // others. With `nth` = 3 two calls pass and the third throws.
    if (m_planned != operation || --m_remaining > 0)
        return;
    // Cleared before the throw, so the failure comes once and later calls go through.
    m_planned.reset();
    throw FatalError(m_control + "." + std::string(operationName(operation)), "операцията не успя");
}

Int16 FaultyList::ListCount() const
{
    pass(Operation::ListCount);
    // A set count hides the real one, while List() still reads the inner list.
    return m_reportedCount ? *m_reportedCount : m_inner.ListCount();
}

std::u16string FaultyList::List(Int16 position) const
{
    pass(Operation::List);
    return m_inner.List(position);
}

void FaultyList::AddItem(std::u16string_view text)
{
    pass(Operation::AddItem);
    m_inner.AddItem(text);
}

void FaultyList::RemoveItem(Int16 position)
{
    pass(Operation::RemoveItem);
    m_inner.RemoveItem(position);
}

void FaultyList::Clear()
{
    pass(Operation::Clear);
    m_inner.Clear();
}

Int16 FaultyList::ListIndex() const
{
    pass(Operation::ListIndexRead);
    return m_inner.ListIndex();
}

void FaultyList::ListIndex(Int16 position)
{
    pass(Operation::ListIndexWrite);
    m_inner.ListIndex(position);
}

std::u16string FaultyText::Text() const
{
    pass(Operation::TextRead);
    return m_inner.Text();
}

void FaultyText::Text(std::u16string_view text)
{
    pass(Operation::TextWrite);
    m_inner.Text(text);
}

std::u16string FaultyOption::Caption() const
{
    pass(Operation::Caption);
    return m_inner.Caption();
}

void FaultyOption::Value(bool checked)
{
    pass(Operation::Value);
    m_inner.Value(checked);
}

} // namespace tamrelo::test
