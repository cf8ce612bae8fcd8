#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Closing the window through the window manager ends the program with status 0
# within a second, whatever the pupil is in the middle of: right after start,
# halfway through a pass, with a check report shown, right after a clear, and
# while clicks keep arriving. Runs inside scripts/with-display.
#
#   closing_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"

right_after_start() { :; }
halfway_through_a_pass() {
    for row in 0 3 1 4 2 5 0 0 3 1 2 4; do relate "$row"; done
    settle
}
with_a_check_report_shown() {
    for row in 5 4 3; do relate "$row"; done
    press_check
    settle
}
right_after_a_clear() {
    relate 2
    press_clear
    settle 0.1
}
while_clicks_keep_arriving() {
    (
        while :; do
            relate 1
            press_check
            select_first_synonym
        done
    ) &
    clicker=$!
    settle 0.5
}

for scenario in right_after_start halfway_through_a_pass with_a_check_report_shown \
    right_after_a_clear while_clicks_keep_arriving; do
    name=${scenario//_/ }
    clicker=
    if ! start_program "$program"; then
        check "$name: the window appears" none "a window"
        continue
    fi
    "$scenario"
    close_and_wait
    [ -n "$clicker" ] && { kill "$clicker" 2>/dev/null; wait "$clicker" 2>/dev/null; }
    check "$name: closing ends the program with status 0" "$status" 0
    check "$name: within a second ($elapsed_ms ms)" "$([ "$elapsed_ms" -lt 1000 ] && echo yes || echo no)" yes
    check "$name: nothing on standard error" "$(cat "$work/stderr")" ""
    if [ "$status" = running ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=
    fi
done
