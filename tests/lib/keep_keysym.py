#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Puts each keysym that the X keymap lacks on a keycode that the keymap leaves
# empty, before the program under test reads the keymap. Otherwise xdotool
# maps a keycode to it just for the key, and the program (Qt, or Wine) may take
# the key before it reads the new mapping: a key with no symbol and no text,
# and the letter is lost (4 runs of 16 of accessibility.focus).
#
# KEYSYM=OTHER puts it on OTHER's keycode instead (its place taken): Wine gives
# a character only to a key of the keyboard's main area (a keycode of its own
# becomes VK_NONAME with no scan code, for which Wine finds no character).
#
#   keep_keysym.py KEYSYM[=OTHER]...   (X keysym names, such as Cyrillic_ka=k)
import sys

from Xlib import XK, display  # Debian's python3-xlib


def keep_in_keymap(keysym_name, instead_of=None):
    XK.load_keysym_group("cyrillic")
    x = display.Display()
    keysym = XK.string_to_keysym(keysym_name)
    if keysym == XK.NoSymbol or x.keysym_to_keycode(keysym):
        return
    if instead_of:
        keycode = x.keysym_to_keycode(XK.string_to_keysym(instead_of))
        if not keycode:
            raise RuntimeError("no keycode for " + instead_of)
        width = len(x.get_keyboard_mapping(keycode, 1)[0])
        x.change_keyboard_mapping(keycode, [(keysym,) * width])
        x.sync()
        return
    first = x.display.info.min_keycode
    mapping = x.get_keyboard_mapping(first, x.display.info.max_keycode - first + 1)
    for offset, keysyms in reversed(list(enumerate(mapping))):
        if not any(keysyms):
            x.change_keyboard_mapping(first + offset, [(keysym,) * len(keysyms)])
            x.sync()
            return
    raise RuntimeError("no free keycode for " + keysym_name)


if __name__ == "__main__":
    for argument in sys.argv[1:]:
        keep_in_keymap(*argument.split("=", 1))
