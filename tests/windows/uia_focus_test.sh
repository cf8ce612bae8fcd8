#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Which elements say HasKeyboardFocus under UI Automation, at every step of a
# pass played on the keyboard, under Wine with the recording stand-in of
# uia_test.sh. A magnifier and a screen reader that follow the focus read it.
# After each key of the pass (the same as accessibility.focus plays over
# AT-SPI: Tab into the base words and the word list, a letter and Down in the
# list, Tab out of it, Space on "Чисти", Tab round to the message box, Shift+Tab)
# the test waits until the program has raised what the key makes it raise (a
# focus event, or the result's notification), then asks for the root as a
# client does and checks that exactly one element says HasKeyboardFocus: the
# one the key led to. In the list that is its current item once it has one (the
# element UI Automation's focus event and GetFocus name), the list while it has
# none. Runs inside scripts/with-display.
#
#   uia_focus_test.sh PROGRAM_FOLDER RECORDER.dll CLIENT.exe PREFIX
set -uo pipefail

folder=$1 recorder=$2 client=$3 prefix=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/desktop.sh"
. "$here/uia_prefix.sh"

uia_session "$prefix" "$recorder"
# The letter's key is on the keymap before Wine reads it.
check_command "the keymap holds the letter's key" /usr/bin/python3 "$here/../lib/keep_keysym.py" Cyrillic_ka=k

# What the program raised so far: focus events (20005) and notifications.
raised() { awk -F '\t' '$1 == "event" && $2 == 20005 || $1 == "notify"' "$log" | wc -l; }
# The names of the elements that say HasKeyboardFocus in the last request's
# tree, one line, "(no name)" for an element without one.
focused() {
    awk -F '\t' '$1 == "request" { f = "" } $1 == "place" && $7 == 1 {
        f = f (f == "" ? "" : ", ") ($2 == "" ? "(no name)" : $2) } END { print f }' "$log"
}
# Asks for the root until exactly EXPECTED says it has the focus, up to a few
# seconds (a request shows the state of the moment it is answered in).
focus_now() { # EXPECTED
    local deadline=$((SECONDS + 5)) found
    while :; do
        request || { echo "request failed: $(cat "$work/client.out")"; return; }
        found=$(focused)
        [ "$found" = "$1" ] || [ "$SECONDS" -ge "$deadline" ] && break
    done
    echo "$found"
}

uia_start "$folder"
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"

# The key, the element that has the focus after it, and what the key makes the
# program raise once it took it (focus: a focus event; notify: a notification).
step=0
while IFS='|' read -r key expected shows; do
    if [ -n "$key" ]; then
        before=$(raised)
        xdotool key "$key"
        wait_until "$patience" eval '[ "$(raised)" -gt "$before" ]' ||
            echo "step $step ($key): nothing raised ($shows) within $patience s"
    fi
    check "step $step (${key:-start}): only '$expected' says HasKeyboardFocus" "$(focus_now "$expected")" \
        "$expected"
    step=$((step + 1))
done <<TABLE
|Съобщения|
Tab|контракт|focus
Tab|Синоними|focus
Cyrillic_ka|конвенция|focus
Down|мигновен|focus
Tab|Чисти|focus
space|Чисти|notify
Tab|Провери|focus
Tab|Съобщения|focus
Tab|контракт|focus
Tab|абсолвент|focus
Down|адаптация|focus
shift+Tab|контракт|focus
TABLE

close_and_wait
check "closing ends the program with status 0" "$status" 0
if [ "$failed" -gt 0 ]; then
    echo "The stand-in's events:"
    records event | sed 's/^/  | /'
fi
