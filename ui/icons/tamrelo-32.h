// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's icon: the pixels of tamrelo-32.png, written by
// scripts/make-window-icon. Each row holds one key a pixel; the key's colour
// (ARGB) stands at its place in `keys`. The first key is transparent.

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tamrelo::ui::icon32 {

inline constexpr std::string_view keys{
    " !#$%&'()*+,-./0123456789:;<=>@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopq"};

inline constexpr std::array<std::uint32_t, 79> colours{
    0x00000000, // ' '
    0xFF484893, // '!'
    0xFF454591, // '#'
    0xFF41418C, // '$'
    0xFF40408C, // '%'
    0xFF474791, // '&'
    0xFF4C4C96, // "'"
    0xFF8E8ED1, // '('
    0xFFB1B1F2, // ')'
    0xFFBFBFFE, // '*'
    0xFFC0C0FF, // '+'
    0xFFB2B2F2, // ','
    0xFF6060A9, // '-'
    0xFFBABAFA, // '.'
    0xFFB9B9F9, // '/'
    0xFF5F5FA9, // '0'
    0xFF4B4B96, // '1'
    0xFFAEB8E5, // '2'
    0xFF51925E, // '3'
    0xFF317F32, // '4'
    0xFF2E7D2E, // '5'
    0xFF529260, // '6'
    0xFFAFB8E6, // '7'
    0xFF8D8DD1, // '8'
    0xFF494994, // '9'
    0xFF50925E, // ':'
    0xFF5AC15B, // ';'
    0xFF7EFC7E, // '<'
    0xFF80FF80, // '='
    0xFF59C05A, // '>'
    0xFFB1B1F1, // '@'
    0xFF464691, // 'A'
    0xFF63BD63, // 'B'
    0xFF3B4E3B, // 'C'
    0xFF262926, // 'D'
    0xFF63BC63, // 'E'
    0xFF7DFB7D, // 'F'
    0xFF353A35, // 'G'
    0xFFC2C2C2, // 'H'
    0xFFF4F4F4, // 'I'
    0xFF343934, // 'J'
    0xFF3A4D3A, // 'K'
    0xFFC3C3C3, // 'L'
    0xFF898989, // 'M'
    0xFF292929, // 'N'
    0xFF8A8A8A, // 'O'
    0xFF508F50, // 'P'
    0xFF262A26, // 'Q'
    0xFF2A2A2A, // 'R'
    0xFF1F1F1F, // 'S'
    0xFF8B8B8B, // 'T'
    0xFF272A27, // 'U'
    0xFF3A4E3A, // 'V'
    0xFF318032, // 'W'
    0xFF58BF59, // 'X'
    0xFF539261, // 'Y'
    0xFF539361, // 'Z'
    0xFFAEB8E6, // '['
    0xFFB0B0F1, // ']'
    0xFF6565AA, // '^'
    0xFF43438F, // '_'
    0xFF6565AB, // '`'
    0xFF6464AA, // 'a'
    0xFFA4A4C9, // 'b'
    0xFFFBFBFC, // 'c'
    0xFFFFFFFF, // 'd'
    0xFFA3A3C8, // 'e'
    0xFFC0607F, // 'f'
    0xFFC00000, // 'g'
    0xFFFAFAFC, // 'h'
    0xFF8F8F8F, // 'i'
    0xFF44448F, // 'j'
    0xFFA1A1C7, // 'k'
    0xFF6666AB, // 'l'
    0xFF6666AC, // 'm'
    0xFF8C8CD0, // 'n'
    0xFF4B4B95, // 'o'
    0xFF40408D, // 'p'
    0xFF464692, // 'q'
};

// One row a line, so that the picture shows.
// clang-format off
inline constexpr std::array<std::string_view, 32> rows{
    "    !#$%%%%%%%%%%%%%%%%%%$#!    ",
    "  &'()*++++++++++++++++++*,('&  ",
    " &-.++++++++++++++++++++++++/0& ",
    " 1.++++++++++++++++++++++++++/1 ",
    "!(+234555555555555555467++++++89",
    "#,+:;<===============<>6++++++@A",
    "$*+4<=BCDCE===========F4++++++*$",
    "%++5=EGHIHJE===========5+++++++%",
    "%++5=KLMNOHC=PPPPPPPP==5+++++++%",
    "%++5=QIRSRIQ=SSSSSSSS==5+++++++%",
    "%++5=KHORTHC=PPPPPPPP==5+++++++%",
    "%++5=EJHIHGB===========5+++++++%",
    "%++4<=ECUVB===========FW+++++++%",
    "%++6><===============<XY+++++++%",
    "%++7Y45555555555555554Z[+++++++%",
    "%++++++++++++++++++++++++++++++%",
    "%++++++++++++++++++++++++++++++%",
    "%+++++++]^_%%%%%%%%%%%%%%%_`@++%",
    "%+++++++abcdddddddddddddddce`++%",
    "%+fgggf+_cdddddddddddddddddh_++%",
    "%+fgggf+%ddddddddddddddddddd%++%",
    "%+++++++%dddiiiiiiiiiiiiiddd%++%",
    "%+++++++%dddSSSSSSSSSSSSSddd%++%",
    "%+fgggf+%dddiiiiiiiiiiiiiddd%++%",
    "%+fgggf+%ddddddddddddddddddd%++%",
    "$*++++++_cdddddddddddddddddhj+*$",
    "#)++++++`ecdddddddddddddddckl+@A",
    "!(++++++@l_%%%%%%%%%%%%%%%_m@+n9",
    " '/++++++++++++++++++++++++++/o ",
    " &0/++++++++++++++++++++++++/0A ",
    "  &o8@*++++++++++++++++++*@noA  ",
    "    9Ap%%%%%%%%%%%%%%%%%%pq9    ",
};
// clang-format on

} // namespace tamrelo::ui::icon32
