#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The fatal-error box on a real display, as the pupil meets it: a control fails
# under a click (robustness_fatal_case, case relate.caption), the report goes to
# standard error and its box comes up; the box stays, and the program with it,
# until the pupil closes it with Return; then the program ends with status 70.
# The runner writes what the box shows ("box: ..." lines). Runs inside
# scripts/with-display.
#
#   fatal_box_test.sh PATH/TO/robustness_fatal_case
set -uo pipefail

runner=$1
. "$(dirname "$0")/../lib/desktop.sh"

heading='Тамрело спря поради фатална грешка при изпълнение:'
box_caption='Тамрело: фатална грешка'

# The visible window of the process whose caption (read as UTF-8, in any
# locale) is the box's.
find_box() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        if [ "$(caption "$window")" = "$box_caption" ]; then
            echo "$window"
            return
        fi
    done
}

"$runner" relate.caption --read-box 2>"$work/stderr" >/dev/null &
pid=$!
box=
for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    box=$(find_box)
    [ -n "$box" ] && break
    sleep 0.05
done
check "the box comes up" "$([ -n "$box" ] && echo yes)" yes

# Time to read it: the box and the program are still there.
sleep 2
check "the program waits while the box is shown" "$(kill -0 "$pid" 2>/dev/null && echo running)" running
check "the box is still shown" \
    "$([ -n "$box" ] && xwininfo -id "$box" 2>/dev/null | grep -c 'Map State: IsViewable')" 1
check "the report is on standard error already" "$(grep -c -F -x -- "$heading" "$work/stderr")" 1

box_line() { grep "^box: $1: " "$work/stderr" | sed "s/^box: $1: //"; }
check "the box's caption" "$(box_line caption)" "$box_caption"
check "the box's text" "$(box_line text | head -n 2)" \
    "$heading
Option1(4).Caption: операцията не успя"
check "the box's text ends with what happens next" "$(box_line text | tail -n 1)" \
    'Програмата се затваря; нищо от упражнението не се запазва.'
check "the box's one button" "$(box_line button)" 'Добре'
face=$(box_line face)
check "the box is drawn in the window's serif face" \
    "$(case "$face" in 'Liberation Serif' | 'Times New Roman') echo serif ;; *) echo "$face" ;; esac)" serif
check "the box's face is the window's" "$face" "$(grep '^window: face: ' "$work/stderr" | sed 's/^window: face: //')"

# The pupil closes it with Return, on its one button.
if [ -n "$box" ]; then
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key --clearmodifiers Return
fi
status=running
for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        pid=
        break
    fi
    sleep 0.05
done
check "closing the box ends the program with status 70" "$status" 70
check "the report names the failing operation" \
    "$(grep -A1 -F -x -- "$heading" "$work/stderr" | sed -n 2p | cut -d: -f1)" 'Option1(4).Caption'
