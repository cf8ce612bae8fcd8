#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A hostile UI Automation client cannot make the program read past its text,
# crash, freeze or say that it did what it did not, under Wine: the recording
# stand-in for uiautomationcore.dll (uia_prefix.sh) runs a round of
# uia_hostile.cpp in the program's GUI thread on each client request. Round 1
# after six relations (a long message box text), then "Чисти" (the text gets
# short) and round 2, which also moves the text ranges kept from round 1 and
# calls the elements kept from it. Every wrong answer, crash, call that held
# the GUI thread for more than a second and change of the exercise is a
# failing row; after each round the window answers WM_NULL within a second.
# Runs inside scripts/with-display.
#
#   uia_hostile_test.sh PROGRAM_FOLDER RECORDER.dll CLIENT.exe PREFIX
set -uo pipefail

folder=$1 recorder=$2 client=$3 prefix=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/desktop.sh"
. "$here/uia_prefix.sh"

uia_session "$prefix" "$recorder"
# Each client's request runs a round; the client then checks that the window
# answers WM_NULL within a second.
export TAMRELO_UIA_HOSTILE=1

round_end() { records hostile-end | awk -F '\t' -v round="$1" '$1 == round'; }
# The length of a text element's text in a round, as the round found it.
text_length() { # ROUND NAME
    records hostile-text | awk -F '\t' -v round="$1" -v name="$2" '$1 == round && $2 == name { print $3; exit }'
}
notify_count() { records notify | wc -l; }

uia_start "$folder"

# Six relations: the message box holds the prompt and six lines.
for row in 0 1 2 3 4 5; do
    relate "$row"
    settle 0.4
done

check_command "round 1: the client's request is answered, and WM_NULL after it" request
cat "$work/client.out"
check "round 1 ran to its end" "$(round_end 1 | wc -l)" 1
box='50004:Съобщения'
long=$(text_length 1 "$box")
echo "round 1: $(round_end 1 | cut -f 2) calls; the message box holds ${long:-?} characters"

# "Чисти": the message box holds the prompt only, shorter than the ranges kept.
notified=$(notify_count)
press_clear
wait_until 5 eval '[ "$(notify_count)" -gt "$notified" ]'
settle 1
check_command "round 2: the client's request is answered, and WM_NULL after it" request
cat "$work/client.out"
check "round 2 ran to its end" "$(round_end 2 | wc -l)" 1
short=$(text_length 2 "$box kept [document]")
echo "round 2: $(round_end 2 | cut -f 2) calls; the kept ranges' text now holds ${short:-?} characters"
check "round 2: the text the ranges were kept on got shorter" \
    "$([ -n "$long" ] && [ -n "$short" ] && [ "$short" -lt "$long" ] && echo yes)" yes

# Every row: no crash, no freeze, no wrong answer, no changed exercise.
while IFS=$'\t' read -r round row code; do
    check "round $round: $row" "crashed ($code)" "answered"
done < <(records hostile-crash)
while IFS=$'\t' read -r round row detail; do
    check "round $round: $row" "$detail" "the right answer"
done < <(records hostile-fail)
check "no row failed" "$(records hostile-fail | wc -l) $(records hostile-crash | wc -l)" "0 0"

# The actions that an element cannot do were tried in each round: the focus
# on what cannot take it, Invoke without an action, a value on what takes
# none, a window state it cannot take; in round 2 (after "Чисти", the first
# synonym selected) the only selection of the list removed.
tried() { records hostile-tried | awk -F '\t' -v round="$1" -v what="$2" '$1 == round && index($2, what) { n++ } END { print n + 0 }'; }
for round in 1 2; do
    for what in 'SetFocus (not focusable)' 'Invoke (no action)' 'Value.SetValue' \
        'SetVisualState(Maximized)'; do
        check "round $round tried $what" "$([ "$(tried "$round" "$what")" -gt 0 ] && echo yes)" yes
    done
done
check "round 2 tried to remove the list's only selection" \
    "$(records hostile-tried | awk -F '\t' '$1 == 2 && $2 ~ /^50007:.*RemoveFromSelection/ { n++ } END { print n + 0 }')" 1

close_and_wait
check "closing ends the program with status 0" "$status" 0
if [ "$failed" -gt 0 ]; then
    echo "The stand-in's last records:"
    grep -v '^tree' "$log" | tail -n 15 | cut -c1-300 | sed 's/^/  | /'
fi
