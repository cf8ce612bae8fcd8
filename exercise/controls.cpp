// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include "fatal_error.h"

#include <limits>
#include <string>

namespace tamrelo {

namespace {

// Tests the signed index before the accessors cast it to std::size_t, where a negative value would
// wrap to a huge one. For a group of 4, index 4 throws and the message gives the range as 0…3.
void checkIndex(const char *group, Int16 index, Int16 size)
{
    if (index < 0 || index >= size)
        throw FatalError(std::string(group) + "(" + std::to_string(index) + ")",
                         "групата няма контрола с този индекс (има 0…" + std::to_string(size - 1) +
                             ")");
}

template <typename Control, std::size_t N>
void checkPresent(const char *group, const std::array<Control *, N> &controls)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (controls[i] == nullptr)
            throw FatalError(std::string(group) + "(" + std::to_string(i) + ")",
                             "контролата липсва");
    }
}

} // namespace

// With lowest -1 and count 3, positions -1 to 2 pass. With count 0, -1 still passes and 0 throws,
// reported as an empty list instead of a range.
void checkListPosition(const std::string &list, const char *operation, Int16 position, Int16 lowest,
                       Int16 count)
{
    if (position < lowest || position >= count)
        throw FatalError(list + "." + operation + "(" + std::to_string(position) + ")",
                         count == 0 ? std::string("списъкът е празен")
                                    : "позицията е извън " + std::to_string(lowest) + "…" +
                                          std::to_string(count - 1));
}

// Meant to run before the append: a count of 32766 passes and becomes 32767, the largest Int16.
void checkListRoom(const std::string &list, std::size_t count)
{
    if (count >= static_cast<std::size_t>(std::numeric_limits<Int16>::max()))
        throw FatalError(list + ".AddItem", "списъкът е пълен (32767 елемента)");
}

// Copies the pointers but owns no control, so the controls must outlive this object. A null array
// entry throws here, which lets the accessors dereference without a test.
Controls::Controls(const std::array<ListControl *, listGroupSize> &list1, ListControl &list2,
                   TextControl &text1, const std::array<OptionControl *, optionGroupSize> &option1)
    : m_list1(list1), m_list2(&list2), m_text1(&text1), m_option1(option1)
{
    checkPresent("List1", m_list1);
    checkPresent("Option1", m_option1);
}

ListControl &Controls::List1(Int16 index) const
{
    checkIndex("List1", index, listGroupSize);
    return *m_list1[static_cast<std::size_t>(index)];
}

ListControl &Controls::List2() const
{
    return *m_list2;
}

// The index is only checked, since the group has one member: 0 passes, anything else throws.
TextControl &Controls::Text1(Int16 index) const
{
    checkIndex("Text1", index, textGroupSize);
    return *m_text1;
}

OptionControl &Controls::Option1(Int16 index) const
{
    checkIndex("Option1", index, optionGroupSize);
    return *m_option1[static_cast<std::size_t>(index)];
}

} // namespace tamrelo
