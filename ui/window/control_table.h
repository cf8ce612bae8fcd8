// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window and its controls as one table: what each control is, where it stands
// (in twips, from the top-left corner of the client area), how it looks and what it
// holds at start. MainWindow builds itself from this table in one loop; nothing
// else in the program knows a position, a size or a colour.

#include "int16.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tamrelo::ui {

enum class ControlKind { Label, Option, List, Command, Text };

struct Rgb
{
    int red;
    int green;
    int blue;
};

struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

struct ControlSpec
{
    // Group name; together with `index` it names the control, "Option1" and 3
    // make "Option1(3)". Label1 belongs to no group.
    std::string_view group;
    ControlKind kind;
    Int16 index; // noIndex for a control outside any group
    TwipsRect place;
    std::optional<Rgb> background; // none: the toolkit's own
    // The caption, or the start text of the message box. The word list gets its
    // start content from the word bank instead.
    std::u16string_view caption;
    int focusPosition; // 1 for the first control the Tab key visits; 0: takes no focus
    std::u16string_view accessibleName;
    std::u16string_view accessibleDescription;
};

inline constexpr Int16 noIndex = -1;

inline constexpr int iconSize = 32;

struct WindowSpec
{
    // The window caption is the web address, one blank and the title.
    std::string_view webAddress;
    std::u16string_view captionTitle;
    int clientWidth;  // twips
    int clientHeight; // twips
    Rgb background;
    std::u16string_view fontFamily;
    int fontPointSize;
    // iconSize x iconSize pixels, ARGB, row by row: at most 256 colours and a
    // transparency mask.
    const std::uint32_t *iconPixels;
};

extern const WindowSpec windowSpec;
extern const std::array<ControlSpec, 11> controlTable;

// The one conversion from twips to the toolkit's logical pixels: 15 twips make a
// pixel at 96 dpi, and the toolkit scales logical pixels to the screen, so the
// places stay exact at any device pixel ratio.
constexpr int twipsToPixels(int twips)
{
    constexpr int twipsPerPixel = 15;
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

} // namespace tamrelo::ui
