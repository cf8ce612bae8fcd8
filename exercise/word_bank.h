// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

namespace tamrelo {

// One synonym and the group code that ties it to its base word: a single decimal
// digit whose value is the option index of that base word.
struct WordBankEntry
{
    std::u16string_view synonym;
    std::u16string_view groupCode;
};

// The exercise content, fixed at build time. The window fills its four word and
// code lists from `synonyms`, in this order, and captions its option buttons from
// `baseWords`, by option index. The order is alphabetical; nothing sorts at run time.
struct WordBank
{
    // Base words by option index 0 to 5; the group codes refer to these indexes.
    static constexpr std::array<std::u16string_view, 6> baseWords{
        u"контракт",      u"абитуриент", u"абстрактен",
        u"аклиматизация", u"популярен",  u"кратковременен",
    };

    // The fifty synonyms in list order.
    static constexpr std::array<WordBankEntry, 50> synonyms{{
        {u"абсолвент", u"1"},       {u"адаптация", u"3"},     {u"бележит", u"4"},
        {u"въображаем", u"2"},      {u"демократичен", u"4"},  {u"договор", u"0"},
        {u"достъпен", u"4"},        {u"ефимерен", u"5"},      {u"задължение", u"0"},
        {u"знаменит", u"4"},        {u"зрелостник", u"1"},    {u"известен", u"4"},
        {u"измислен", u"2"},        {u"имагинерен", u"2"},    {u"именит", u"4"},
        {u"конвенция", u"0"},       {u"мигновен", u"5"},      {u"моментен", u"5"},
        {u"нагаждане", u"3"},       {u"народен", u"4"},       {u"натурализация", u"3"},
        {u"невъзможен", u"2"},      {u"неосъществим", u"2"},  {u"неприложим", u"2"},
        {u"непродължителен", u"5"}, {u"нереален", u"2"},      {u"несъществуващ", u"2"},
        {u"нетраен", u"5"},         {u"обичан", u"4"},        {u"окумодация", u"3"},
        {u"отвлечен", u"2"},        {u"пакт", u"0"},          {u"познат", u"4"},
        {u"предполагаем", u"2"},    {u"преходен", u"5"},      {u"пригаждане", u"3"},
        {u"приспособяване", u"3"},  {u"приучване", u"3"},     {u"прочут", u"4"},
        {u"разбираем", u"4"},       {u"разпространен", u"4"}, {u"свикване", u"3"},
        {u"съгласие", u"0"},        {u"съглащение", u"0"},    {u"тленен", u"5"},
        {u"уважаван", u"4"},        {u"уговорка", u"0"},      {u"условие", u"0"},
        {u"утопичен", u"2"},        {u"фиктивен", u"2"},
    }};
};

} // namespace tamrelo
