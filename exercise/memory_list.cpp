#include "memory_list.h"

#include "fatal_error.h"

#include <limits>

namespace tamrelo {

MemoryList::MemoryList(std::string name, std::function<void()> click)
    : m_name(std::move(name)), m_click(std::move(click))
{}

void MemoryList::checkPosition(const char *operation, Int16 position, Int16 lowest) const
{
    const auto count = static_cast<Int16>(m_items.size());
    if (position < lowest || position >= count)
        throw FatalError(m_name + "." + operation + "(" + std::to_string(position) + ")",
                         count == 0 ? std::string("списъкът е празен")
                                    : "позицията е извън " + std::to_string(lowest) + "…" +
                                          std::to_string(count - 1));
}

Int16 MemoryList::ListCount() const
{
    return static_cast<Int16>(m_items.size());
}

std::u16string MemoryList::List(Int16 position) const
{
    checkPosition("List", position, 0);
    return m_items[static_cast<std::size_t>(position)];
}

void MemoryList::AddItem(std::u16string_view text)
{
    // The count must stay a 16-bit value.
    if (m_items.size() >= static_cast<std::size_t>(std::numeric_limits<Int16>::max()))
        throw FatalError(m_name + ".AddItem", "списъкът е пълен (32767 елемента)");
    m_items.emplace_back(text);
}

void MemoryList::RemoveItem(Int16 position)
{
    checkPosition("RemoveItem", position, 0);
    m_items.erase(m_items.begin() + position);
    if (position == m_selected)
        m_selected = -1;
    else if (position < m_selected)
        --m_selected;
}

void MemoryList::Clear()
{
    m_items.clear();
    m_selected = -1;
}

Int16 MemoryList::ListIndex() const
{
    return m_selected;
}

void MemoryList::ListIndex(Int16 position)
{
    checkPosition("ListIndex", position, -1);
    m_selected = position;
    if (m_click)
        m_click();
}

} // namespace tamrelo
