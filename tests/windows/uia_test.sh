#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a screen reader on Windows (NVDA, Narrator) is told, under Wine: the
# program runs in a throwaway prefix whose uiautomationcore.dll is a recording
# stand-in (uia_recorder.cpp: it says that a client listens and writes down what
# the program raises, passing the rest on to Wine's copy beside it), on a
# virtual desktop, played with the pupil's keys through XTEST. A client's first
# request (uia_client.exe: WM_GETOBJECT for the root element) switches Qt's
# accessibility on and has the stand-in write the window's tree down.
# Checks: nothing is raised before a client asked; each result (a relation,
# "Провери", "Чисти") is one UI Automation notification, an action's completed
# result that is never dropped for a later one, with the text that the result
# wrote (the added line only, for a relation), from the window; no item is
# reported selected that is not; the tree has every control's Bulgarian name,
# control type and description, and nothing hidden. Runs inside scripts/with-display.
#
#   uia_test.sh PROGRAM_FOLDER RECORDER.dll CLIENT.exe PREFIX
set -uo pipefail

folder=$1 recorder=$2 client=$3 prefix=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/desktop.sh"
. "$here/uia_prefix.sh"

uia_session "$prefix" "$recorder"

notifications() { records notify | wc -l; }
# Waits up to two seconds for the Nth notification, then one second more, in
# which no other may come.
wait_for_notification() { # N
    for _ in $(seq 40); do
        [ "$(notifications)" -ge "$1" ] && break
        sleep 0.05
    done
    settle 1
}
# The text of the Nth notification, its line breaks as "\n".
notification_text() { records notify | sed -n "$1p" | cut -f 3; }
# The name of the element that the last focus event was for.
last_focus() { records event | awk -F '\t' '$1 == 20005 { name = $3 } END { print name }'; }
keys() { xdotool key --delay 150 "$@"; }
# The tree that the last request wrote: DEPTH, CONTROL_TYPE, NAME, FULL_DESCRIPTION,
# HELP_TEXT, SELECTED, a line each.
last_tree() { awk -F '\t' '$1 == "request" { tree = "" } $1 == "tree" { sub(/^tree\t/, ""); tree = tree $0 "\n" }
    END { printf "%s", tree }' "$log"; }

uia_start "$folder"
# The pupil's keys go to the window with the keyboard focus, as XTEST sends them.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
settle 1

# A right relation before any client asked: nothing is raised.
keys Tab Tab Down shift+Tab Up Up Up space
settle 1.5
check "before a client asked, nothing is raised" "$(wc -l <"$log")" 0

check_command "a client's first request is answered" request
tree=$(last_tree)
check "the request got the window's tree" "$([ -n "$tree" ] && echo yes)" yes
window=$(records request | tail -n 1)
check "no notification came with the request" "$(notifications)" 0

# The tree. Control types: 50032 window, 50020 text, 50013 radio button, 50008
# list, 50007 list item, 50000 button, 50004 edit, 50017 status bar.
# NVDA reads an element's FullDescription as its description (HelpText only
# when that is empty), Narrator its HelpText: both hold the description. (Qt
# gives a list its name as HelpText, whatever else it is told.)
tree_node() { # CONTROL_TYPE NAME: "FULL_DESCRIPTION|HELP_TEXT" of each such node
    awk -F '\t' -v type="$1" -v name="$2" '$2 == type && $3 == name {
        print $4 "|" ($2 == 50008 && $5 == name ? $4 : $5) }' <<<"$tree"
}
option_description='Основна дума: избраният синоним се свързва с нея'
check "the window is the root, with its caption" \
    "$(awk -F '\t' '$1 == 0 { print $2 "|" ($3 ~ / '"$title"'$/) }' <<<"$tree")" "50032|1"
while IFS='|' read -r type name description; do
    check "tree: $name (control type $type) with its description" \
        "$(tree_node "$type" "$name")" "$description|$description"
done <<TABLE
50020|Тамрело|Заглавие на упражнението
50013|контракт|$option_description
50013|абитуриент|$option_description
50013|абстрактен|$option_description
50013|аклиматизация|$option_description
50013|кратковременен|$option_description
50013|популярен|$option_description
50008|Синоними|Синонимите, които още не са свързани: изберете един, после основната му дума
50000|Провери|Показва грешно въведените релации
50000|Чисти|Връща всички синоними в списъка и започва упражнението отначало
50004|Съобщения|Заданието, направените релации и грешките при проверка
TABLE
check "tree: the controls are the window's children" \
    "$(awk -F '\t' '$1 == 1 && $2 != 50014 { n++ } END { print n }' <<<"$tree")" 11
check "tree: one list only (the hidden lists are not in it)" \
    "$(awk -F '\t' '$2 == 50008 { n++ } END { print n + 0 }' <<<"$tree")" 1
check "tree: no status bar or notification object" \
    "$(awk -F '\t' '$2 == 50017 || $3 == "" && $2 != 50014 && $2 != 50026 { n++ } END { print n + 0 }' <<<"$tree")" 0
# The relation made before the request took its synonym out of the list; the
# other synonyms are the list's items, none selected.
items=$(awk -F '\t' '$2 == 50007 { print $3 "|" $6 }' <<<"$tree")
check "tree: the list's items, none selected, the related synonym gone" \
    "$(head -n 2 <<<"$items" | tr '\n' ' ')" "адаптация|0 бележит|0 "
check "tree: every item has a name" "$(grep -c '^|' <<<"$items")" 0

# A wrong relation: its line is added to the message box, and only that line
# is told.
keys Tab Down shift+Tab Down space
wait_for_notification 1
check "a relation: one notification" "$(notifications)" 1
check "a relation: the added line" "$(notification_text 1)" "абстрактен : адаптация"
check_command "a client's second request is answered" request
# An item the pupil selected may have gone with the relation since (state "-").
unselected() { records selected | awk -F '\t' '$2 == 0' | tr '\t\n' '= '; }
check "after the relation no item is reported selected that is not" "$(unselected)" ""

for _ in $(seq 12); do
    [ "$(last_focus)" = "Провери" ] && break
    keys Tab
    settle 0.4
done
check "Tab reaches Провери" "$(last_focus)" "Провери"
keys space
wait_for_notification 2
check "Провери: one notification" "$(notifications)" 2
check "Провери: the heading and the wrong line" "$(notification_text 2)" \
    'Грешно въведени:\nабстрактен : адаптация'

keys shift+Tab
settle 0.5
check "Shift+Tab reaches Чисти" "$(last_focus)" "Чисти"
keys space
wait_for_notification 3
check "Чисти: one notification" "$(notifications)" 3
check "Чисти: the prompt" "$(notification_text 3)" "Направете своя ибор!"
check_command "a client's third request is answered" request
check "after Чисти the first synonym is selected, and reported so" \
    "$(records selected | tail -n 1 | tr '\t' '=')" "абсолвент=1"
check "no item was ever reported selected that is not" "$(unselected)" ""

# Every notification: an action's completed result (kind 2), processed so that
# none is dropped for a later one (ImportantAll, 0), with the program's own
# activity id, raised from the program's window.
check "every notification: kind, processing, activity id, window" \
    "$(records notify | cut -f 1,2,4,5 | sort -u | tr '\t' ' ')" "2 0 Tamrelo.Result $window"

close_and_wait
check "closing ends the program with status 0" "$status" 0
if [ "$failed" -gt 0 ]; then
    echo "The stand-in's log:"
    sed 's/^/  | /' "$log"
fi
