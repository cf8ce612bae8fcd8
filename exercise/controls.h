// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "int16.h"

#include <array>
#include <string>
#include <string_view>

namespace tamrelo {

// The control operations that the exercise logic uses, one interface per kind of
// control. The window implements them over real widgets; MemoryList implements
// the list over plain memory. Every operation either does what it promises or
// throws FatalError; none reports failure any other way.

// A single-selection list of texts kept in the order appended.
class ListControl
{
public:
    virtual ~ListControl() = default;

    // Number of items.
    virtual Int16 ListCount() const = 0;
    // Text of the item at `position`, 0 to ListCount() - 1.
    virtual std::u16string List(Int16 position) const = 0;
    // Appends after the last item; the selection stays as it was; runs no handler.
    virtual void AddItem(std::u16string_view text) = 0;
    // Removes the item at `position`; later items move up. Removing the selected
    // item leaves none selected; the selection never moves to a neighbour.
    // Runs no handler.
    virtual void RemoveItem(Int16 position) = 0;
    // Removes every item and leaves none selected; runs no handler.
    virtual void Clear() = 0;
    // Position of the selected item, or -1 when none is selected.
    virtual Int16 ListIndex() const = 0;
    // Selects the item at `position` (-1 selects none) and runs the click handler
    // of the list's group before returning.
    virtual void ListIndex(Int16 position) = 0;

protected:
    ListControl() = default;
    ListControl(const ListControl &) = default;
    ListControl &operator=(const ListControl &) = default;
};

// The checks that every list carries out the same way, so that a failing list
// operation reads alike whichever list it was. `list` names the list, for example
// "List1(1)". A position outside lowest..count - 1 throws FatalError:
void checkListPosition(const std::string &list, const char *operation, Int16 position, Int16 lowest,
                       Int16 count);
// A list that already holds 32767 items takes no more; its count must stay 16-bit.
void checkListRoom(const std::string &list, std::size_t count);

// The multi-line message box. Line breaks are CR LF pairs in both directions.
class TextControl
{
public:
    virtual ~TextControl() = default;

    virtual std::u16string Text() const = 0;
    // Replaces the whole text.
    virtual void Text(std::u16string_view text) = 0;

protected:
    TextControl() = default;
    TextControl(const TextControl &) = default;
    TextControl &operator=(const TextControl &) = default;
};

// One radio button of the exclusive group of base words.
class OptionControl
{
public:
    virtual ~OptionControl() = default;

    virtual std::u16string Caption() const = 0;
    // Sets the checked state without running any handler. The exercise only
    // ever writes false.
    virtual void Value(bool checked) = 0;

protected:
    OptionControl() = default;
    OptionControl(const OptionControl &) = default;
    OptionControl &operator=(const OptionControl &) = default;
};

// The window's controls as the logic reaches them: by group name and index.
// Naming an index that a group does not have throws FatalError.
class Controls
{
public:
    static constexpr Int16 listGroupSize = 4;
    static constexpr Int16 optionGroupSize = 6;
    static constexpr Int16 textGroupSize = 1;

    Controls(const std::array<ListControl *, listGroupSize> &list1, ListControl &list2,
             TextControl &text1, const std::array<OptionControl *, optionGroupSize> &option1);

    // List1(0) working word list, List1(1) working code list,
    // List1(2) master word list, List1(3) master code list.
    ListControl &List1(Int16 index) const;
    // The answer log.
    ListControl &List2() const;
    // Text1(0) is the message box.
    TextControl &Text1(Int16 index) const;
    // Option1(i) carries the base word of option index i.
    OptionControl &Option1(Int16 index) const;

private:
    std::array<ListControl *, listGroupSize> m_list1;
    ListControl *m_list2;
    TextControl *m_text1;
    std::array<OptionControl *, optionGroupSize> m_option1;
};

} // namespace tamrelo
