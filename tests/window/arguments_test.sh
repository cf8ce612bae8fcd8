#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program takes no arguments: started with any, Qt's own options included
# (-stylesheet FILE, -qwindowtitle, -reverse, -platform, -display, -name…), or
# with --help or --version, it opens the same window as started without: the
# same caption, class, place, size and icon, the same pixels at start and after
# one relation, nothing on standard output or standard error, status 0 when
# closed. Qt's environment variables still apply: QT_SCALE_FACTOR=2 doubles the
# window. Runs inside scripts/with-display.
#
#   arguments_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"

# Files that Qt's options would read: a style sheet that paints everything red
# and an icon of one colour.
printf '* { background-color: red; color: blue; }\n' >"$work/red.qss"
convert -size 32x32 xc:red "$work/red.png"

# What is seen of the window: one line per property, then the pixels at start
# and after one relation (the first synonym to the top base word).
seen() {
    local info
    info=$(xwininfo -id "$wid")
    echo "caption: $(caption "$wid")"
    echo "legacy caption: $(LC_ALL=C.UTF-8 xprop -id "$wid" WM_NAME)"
    echo "class: $(xprop -id "$wid" WM_CLASS)"
    echo "place and size: $(awk '/Absolute upper-left X|Absolute upper-left Y|^  Width|^  Height/ {printf "%s ", $NF}' <<<"$info")"
    echo "icon: $(xprop -id "$wid" _NET_WM_ICON | md5sum | cut -d' ' -f1)"
    # Each picture once the window has drawn it: on a loaded machine the first
    # one can come before the last paint.
    settled_screenshot
    local started
    started=$(picture_sum)
    echo "pixels at start: $started"
    relate 0
    settle
    settled_screenshot "$started"
    echo "pixels after a relation: $(picture_sum)"
}

# Starts the program with ARGUMENT..., describes its window into $work/NAME.seen
# and closes it; checks the end.
run() { # NAME ARGUMENT...
    local name=$1
    shift
    if ! start_program "$program" "$@" >"$work/stdout"; then
        check "$name: the window appears" none "a window"
        head -c 2000 "$work/stderr"
        # A window elsewhere (another caption, another class) would move the next.
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=
        return 1
    fi
    # The window without arguments is the one every desktop must get.
    [ "$name" = plain ] && check_fixed_window
    seen >"$work/$name.seen"
    close_and_wait
    check "$name: closing ends the program with status 0" "$status" 0
    check "$name: nothing on standard error" "$(cat "$work/stderr")" ""
    check "$name: nothing on standard output" "$(cat "$work/stdout")" ""
}

run plain || exit 1

# NAME|ARGUMENTS (blank-separated; WORK is the scratch folder)
while IFS='|' read -r name arguments; do
    read -ra args <<<"${arguments//WORK/$work}"
    run "$name" "${args[@]}" || continue
    while IFS= read -r property; do
        check "$name: ${property%%: *} as without arguments" \
            "$(awk -v key="${property%%: *}: " 'index($0, key) == 1' "$work/$name.seen")" "$property"
    done <"$work/plain.seen"
done <<'TABLE'
--help|--help
--version|--version
-stylesheet FILE|-stylesheet WORK/red.qss
-qwindowtitle X|-qwindowtitle Hello
-title X|-title Hello
-reverse|-reverse
-style Windows|-style Windows
-platform offscreen|-platform offscreen
-display of a display that does not answer|-display :65000
-name|-name other
-geometry|-geometry 200x100+300+400
-qwindowgeometry|-qwindowgeometry 200x100+300+400
-qwindowicon FILE|-qwindowicon WORK/red.png
-widgetcount|-widgetcount
a file name|words.txt
TABLE

# The environment is Qt's to read: the same window at twice the size.
if QT_SCALE_FACTOR=2 start_program "$program"; then
    check "QT_SCALE_FACTOR=2 doubles the client area" \
        "$(xwininfo -id "$wid" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}')" 922x690
    close_and_wait
    check "QT_SCALE_FACTOR=2: closing ends the program with status 0" "$status" 0
else
    check "QT_SCALE_FACTOR=2: the window appears" none "a window"
fi
