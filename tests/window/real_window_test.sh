#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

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

check_fixed_window
screenshot
check_colours

# Close through the window manager, as the title bar's close button does.
close_and_wait
check "closing through the window manager ends the program" "$status" 0
check_within "it ends within a second of the close request" "$elapsed_ms" 1000
check "nothing on standard error" "$(cat "$work/stderr")" ""
