#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real window on a desktop set to 192 dpi (Xft.dpi, as a desktop's scaling
# setting writes it): the window manager sees a client area of twice the size,
# fixed at that size; every coloured control fills exactly its doubled rectangle
# in a screenshot; the window still hands the window manager its 32 × 32 icon.
# Runs inside scripts/with-display, or in mutter's Wayland session at scale 2
# (scripts/with-compositor mutter --scale 2), where the setting goes to Xwayland as
# GNOME's settings daemon writes it there.
#
#   xft_dpi_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"

xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"

if ! start_program "$program"; then
    check "the window appears" none "a window"
    cat "$work/stderr"
    exit 1
fi

info=$(xwininfo -id "$wid")
check "client area in device pixels" \
    "$(awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}' <<<"$info")" "922x690"
hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
check "minimum size" "$(grep -o 'minimum size: [0-9]* by [0-9]*' <<<"$hints")" "minimum size: 922 by 690"
check "maximum size" "$(grep -o 'maximum size: [0-9]* by [0-9]*' <<<"$hints")" "maximum size: 922 by 690"
check "the window manager gets the 32 × 32 icon" \
    "$(xprop -id "$wid" _NET_WM_ICON | grep -c 'Icon (32 x 32)')" 1

# In each doubled rectangle (device pixels) the most frequent colour is the
# control's background; the window background shows in the gaps between them.
screenshot
while read -r name x y w h r g b; do
    check "colour of $name" "$(dominant_colour $((2 * x)) $((2 * y)) $((2 * w)) $((2 * h)))" "$(rgb "$r" "$g" "$b")"
done <<'TABLE'
window-left-of-the-column 0 32 60 140 192 192 255
gap-below-Option1(1) 64 51 137 5 192 192 255
gap-between-the-buttons 185 184 63 25 192 192 255
Label1 64 0 329 25 255 192 128
Option1(1) 64 32 137 19 128 255 128
Option1(4) 64 152 137 19 128 255 128
Command1(1) 64 184 121 25 0 192 0
Command1(0) 248 184 121 25 255 0 0
TABLE

close_and_wait
check "closing through the window manager ends the program" "$status" 0
check "nothing on standard error" "$(cat "$work/stderr")" ""
