// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_table.h"

#include "task_text.h"
#include "window_icon.h"
#include "word_bank.h"

#include <cstddef>

namespace tamrelo::ui {

namespace {

// Supplies the constant data from which MainWindow builds itself: the window's own look, then one
// entry per control. The option buttons share one shape, made by option(), so their entries give
// just an index, a top edge and a Tab position, and baseWord() fetches their words from the word
// bank. Table order is the order of creation, while focusPosition decides the Tab order.
constexpr Rgb optionGreen{128, 255, 128};
constexpr std::u16string_view optionDescription =
    u"Основна дума: избраният синоним се свързва с нея";

// The index is not checked here: a negative one, such as noIndex, would turn into a huge size_t.
constexpr std::u16string_view baseWord(Int16 index)
{
    return WordBank::baseWords[static_cast<std::size_t>(index)];
}

// The index also becomes the button's group id and its slot in m_optionBindings, so a repeated one
// would replace another button's binding. Tops 360 twips apart (24 pixels) leave 75 twips between
// buttons 285 high.
constexpr ControlSpec option(Int16 index, int top, int focusPosition)
{
    return {"Option1",        ControlKind::Option, index,         {960, top, 2055, 285},
            optionGreen,      baseWord(index),     focusPosition, baseWord(index),
            optionDescription};
}

} // namespace

const WindowSpec windowSpec{
    TAMRELO_WEB_ADDRESS,
    u"БЕЛ - различни думи, еднакво значение",
    6915,
    5175,
    {192, 192, 255},
    u"Times New Roman",
    12,
    windowIconPixels.data(),
};

// In screen order, top to bottom. The option buttons stand in the alphabetical
// order of their base words, so their indexes read 1, 2, 3, 0, 5, 4.
const std::array<ControlSpec, 11> controlTable{{
    {"Label1",
     ControlKind::Label,
     noIndex,
     {960, 0, 4935, 375},
     Rgb{255, 192, 128},
     u"Тамрело",
     0,
     u"Тамрело",
     u"Заглавие на упражнението"},
    option(1, 480, 3),
    option(2, 840, 4),
    option(3, 1200, 5),
    option(0, 1560, 2),
    option(5, 1920, 6),
    option(4, 2280, 8),
    {"List1",
     ControlKind::List,
     0,
     {3240, 480, 2415, 2055},
     std::nullopt,
     u"",
     7,
     u"Синоними",
     u"Синонимите, които още не са свързани: изберете един, после основната му дума"},
    {"Command1",
     ControlKind::Command,
     1,
     {960, 2760, 1815, 375},
     Rgb{0, 192, 0},
     u"Провери",
     10,
     u"Провери",
     u"Показва грешно въведените релации"},
    {"Command1",
     ControlKind::Command,
     0,
     {3720, 2760, 1815, 375},
     Rgb{255, 0, 0},
     u"Чисти",
     9,
     u"Чисти",
     u"Връща всички синоними в списъка и започва упражнението отначало"},
    {"Text1",
     ControlKind::Text,
     0,
     {120, 3240, 6735, 1815},
     std::nullopt,
     taskText,
     1,
     u"Съобщения",
     u"Заданието, направените релации и грешките при проверка"},
}};

} // namespace tamrelo::ui
