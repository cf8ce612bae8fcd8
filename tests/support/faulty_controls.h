// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decorators that stand in front of a control and pass every operation through,
// except one planned failure: the nth call of a chosen operation, counted from
// the moment it is planned, throws FatalError naming the control and the
// operation, as a failing widget would. A list decorator can also report a
// chosen item count instead of the real one.

#include "controls.h"

#include <optional>
#include <string>
#include <string_view>

namespace tamrelo::test {

enum class Operation {
    ListCount,
    List,
    AddItem,
    RemoveItem,
    Clear,
    ListIndexRead,
    ListIndexWrite,
    TextRead,
    TextWrite,
    Caption,
    Value,
};

// The name under which the failure of `operation` is reported, e.g. "RemoveItem";
// a write is marked by "=" ("ListIndex=", "Text=").
std::string_view operationName(Operation operation);

class Faulty
{
public:
    // Plans the failure; it happens once, later calls pass again.
    void failOn(Operation operation, int nth = 1);

protected:
    explicit Faulty(std::string control) : m_control(std::move(control)) {}
    // Called before each operation is passed on.
    void pass(Operation operation) const;

private:
    std::string m_control;
    mutable std::optional<Operation> m_planned;
    mutable int m_remaining = 0;
};

class FaultyList final : public ListControl, public Faulty
{
public:
    FaultyList(std::string control, ListControl &inner) : Faulty(std::move(control)), m_inner(inner)
    {}

    // From now on ListCount gives `count` whatever the list holds.
    void reportCount(Int16 count) { m_reportedCount = count; }

    Int16 ListCount() const override;
    std::u16string List(Int16 position) const override;
    void AddItem(std::u16string_view text) override;
    void RemoveItem(Int16 position) override;
    void Clear() override;
    Int16 ListIndex() const override;
    void ListIndex(Int16 position) override;

private:
    ListControl &m_inner;
    std::optional<Int16> m_reportedCount;
};

class FaultyText final : public TextControl, public Faulty
{
public:
    FaultyText(std::string control, TextControl &inner) : Faulty(std::move(control)), m_inner(inner)
    {}

    std::u16string Text() const override;
    void Text(std::u16string_view text) override;

private:
    TextControl &m_inner;
};

class FaultyOption final : public OptionControl, public Faulty
{
public:
    FaultyOption(std::string control, OptionControl &inner)
        : Faulty(std::move(control)), m_inner(inner)
    {}

    std::u16string Caption() const override;
    void Value(bool checked) override;

private:
    OptionControl &m_inner;
};

} // namespace tamrelo::test
