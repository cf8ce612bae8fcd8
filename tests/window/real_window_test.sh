#!/usr/bin/env bash
# The program's real window under a window manager: the client area and its
# fixed size as the window manager sees them, the frame hints, the colours of a
# screenshot, and a close through the window manager that ends the process with
# status 0. Runs inside scripts/with-display.
#
#   real_window_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"

if ! start_program "$program"; then
    check "the window appears" none "a window"
    cat "$work/stderr"
    exit 1
fi

info=$(xwininfo -id "$wid")
width=$(awk '/^  Width:/ {print $2}' <<<"$info")
height=$(awk '/^  Height:/ {print $2}' <<<"$info")
check "client area" "${width}x${height}" "461x345"
caption=$(xdotool getwindowname "$wid")
check "caption after the web address" "${caption#* }" "БЕЛ - различни думи, еднакво значение"

hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
check "minimum size" "$(grep -o 'minimum size: [0-9]* by [0-9]*' <<<"$hints")" "minimum size: 461 by 345"
check "maximum size" "$(grep -o 'maximum size: [0-9]* by [0-9]*' <<<"$hints")" "maximum size: 461 by 345"

# _MOTIF_WM_HINTS = flags, functions, decorations, input mode, status. With the
# functions flag (1) set, bits 8 (minimise) and 16 (maximise) of functions must be
# clear; with the decorations flag (2) set, bits 32 and 64 of decorations too.
motif=$(xprop -id "$wid" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r mflags mfunctions mdecorations _ <<<"$motif"
if [ -n "$motif" ]; then
    asks_functions=$(( (mflags & 1) != 0 && (mfunctions & 24) == 0 ))
    check "motif hints: no minimise or maximise function" "$asks_functions" 1
    decorations_ok=$(( (mflags & 2) == 0 || (mdecorations & 96) == 0 ))
    check "motif hints: no minimise or maximise button" "$decorations_ok" 1
else
    check "motif hints present" "none" "present"
fi

screenshot
check_window_colours

# Close through the window manager, as the title bar's close button does.
close_and_wait
check "closing through the window manager ends the program" "$status" 0
check "it ends within a second" "$((elapsed_ms < 1000))" 1
check "nothing on standard error" "$(cat "$work/stderr")" ""
