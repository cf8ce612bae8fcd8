#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Where UI Automation says each control is, at a Windows display scale above
# 100 % (Wine's LogPixels), under Wine with the recording stand-in of
# uia_test.sh: a client's first request has the stand-in write down every
# element's BoundingRectangle and the element that the root's
# ElementProviderFromPoint gives for its middle. Every control's rectangle must
# be where the X server has the window's client area plus the control's place in
# the control table at that scale, within 1 pixel (a base word's is its click
# area: from its row's left edge, its height, ending inside the row), the
# middle of every control and of the first three list items must find that
# element, and the window must be the control table's size at the scale. The
# message box's text ranges (its document range, its lines, its first
# character) must give their rectangles where the text is drawn in a screenshot
# of the window, a rectangle for each line of the screen. Runs inside
# scripts/with-display.
#
#   uia_places_test.sh PROGRAM_FOLDER RECORDER.dll CLIENT.exe PREFIX PERCENT
set -uo pipefail

folder=$1 recorder=$2 client=$3 prefix=$4 percent=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/desktop.sh"
. "$here/uia_prefix.sh"

uia_session "$prefix" "$recorder"
# The display scale, as Windows' setting writes it.
dpi=$((96 * percent / 100))
check_command "the display set to $percent % ($dpi dpi)" \
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
wineserver --wait

# The place records of the last request: NAME LEFT TOP WIDTH HEIGHT FOCUS AT_MIDDLE.
places() { awk -F '\t' '$1 == "request" { p = "" } $1 == "place" { sub(/^place\t/, ""); p = p $0 "\n" }
    END { printf "%s", p }' "$log"; }

uia_start "$folder"
read -r cx cy cw ch <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4}
    /Absolute upper-left Y/ {y = $4} /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}')"
# The size of 96 dpi at the scale, rounded as Windows rounds a scaled length.
scaled() { echo $((($1 * percent + 50) / 100)); }
check "the client area is the window's size at $percent %" "${cw}x${ch}" "$(scaled 461)x$(scaled 345)"

# The window as drawn, before the request (which moves nothing).
settled_screenshot || check "the window's picture settles" no yes
check_command "a client's first request is answered" request
all=$(places)
check "the request wrote the elements' places" "$([ -n "$all" ] && echo yes)" yes

# Each control: its place in the control table at 96 dpi (x y w h), and whether
# its rectangle is a click area inside the row (a base word).
while IFS='|' read -r name x y w h kind; do
    place=$(awk -F '\t' -v name="$name" '$1 == name { print $2, $3, $4, $5, $7; exit }' <<<"$all")
    read -r left top width height at <<<"$place"
    verdict=$(awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" \
        -v el="$((cx + $(scaled "$x")))" -v et="$((cy + $(scaled "$y")))" \
        -v ew="$(scaled "$w")" -v eh="$(scaled "$h")" -v kind="$kind" 'function off(a, b) { return a - b > 1 || b - a > 1 }
        BEGIN {
            if (l == "") { print "no place"; exit }
            if (off(l, el) || off(t, et) || off(h, eh)) { print "off"; exit }
            if (kind == "click-area") { print (l + w <= el + ew + 1 && w > eh ? "ok" : "off"); exit }
            print (off(w, ew) ? "off" : "ok") }')
    check "$name: its rectangle is where it is drawn (said $left $top $width $height, client at $cx $cy)" \
        "$verdict" ok
    if [ "$kind" = list ] && [ "$at" != "$name" ]; then
        # The deepest element there: an item of the list, lying inside it.
        read -r il it iw ih <<<"$(awk -F '\t' -v name="$at" '$1 == name { print $2, $3, $4, $5; exit }' <<<"$all")"
        at=$(awk -v l="$il" -v t="$it" -v w="$iw" -v h="$ih" -v ll="$left" -v lt="$top" -v lw="$width" \
            -v lh="$height" -v at="$at" -v name="$name" \
            'BEGIN { print (l != "" && l >= ll && t >= lt && l + w <= ll + lw && t + h <= lt + lh ? name : at) }')
    fi
    check "$name: the root finds it (or, in the list, an item of it) at its middle" "$at" "$name"
done <<TABLE
Тамрело|64|0|329|25|whole
абитуриент|64|32|137|19|click-area
абстрактен|64|56|137|19|click-area
аклиматизация|64|80|137|19|click-area
контракт|64|104|137|19|click-area
кратковременен|64|128|137|19|click-area
популярен|64|152|137|19|click-area
Синоними|216|32|161|137|list
Провери|64|184|121|25|whole
Чисти|248|184|121|25|whole
Съобщения|8|216|449|121|whole
TABLE

# The first three list items: inside the list, and found at their middle.
read -r ll lt lw lh <<<"$(awk -F '\t' '$1 == "Синоними" { print $2, $3, $4, $5; exit }' <<<"$all")"
for item in абсолвент адаптация бележит; do
    read -r left top width height at <<<"$(awk -F '\t' -v name="$item" '$1 == name { print $2, $3, $4, $5, $7; exit }' <<<"$all")"
    inside=$(awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" -v ll="$ll" -v lt="$lt" \
        -v lw="$lw" -v lh="$lh" 'BEGIN { print (l != "" && l >= ll && t >= lt && l + w <= ll + lw && t + h <= lt + lh && h > 0 ? "yes" : "no") }')
    check "list item $item lies inside the list (said $left $top $width $height)" "$inside" yes
    check "list item $item: the root finds it at its middle" "$at" "$item"
done

# The message box's text (its text pattern's ranges) against where the text is
# drawn: the box's white area in the screenshot (the columns and rows mostly
# white, not the frame or the scroll bar) and what is drawn on it. The
# document range's rectangles must cover every drawn pixel there (within 1
# pixel), each one that lies wholly in the white area must hold some, all must
# lie within the box, one for each line of the screen; its lines' rectangles
# together must be the document range's; its first character's must hold what
# is drawn and lie within the first line's first rectangle while the box shows
# the start of the text, and there must be none once the start is scrolled out
# of the box.
text_range() { # RANGE: the rectangles of the message box's range(s) of the kind, ";" between
    awk -F '\t' -v range="$1" '$1 == "request" { r = "" } $1 == "text" && $2 == "Съобщения" && $3 == range {
        r = r (r == "" || $5 == "" ? "" : ";") $5 } END { print r }' "$log"
}
first_line() { # the rectangles of the message box's first line in the last request
    awk -F '\t' '$1 == "request" { r = ""; seen = 0 } $1 == "text" && $2 == "Съобщения" && $3 == "line" && !seen {
        r = $5; seen = 1 } END { print r }' "$log"
}
read -r bx by bw bh <<<"$((cx + $(scaled 8))) $((cy + $(scaled 216))) $(scaled 449) $(scaled 121)"
# Every rectangle, sorted, to compare two lists of them as sets.
sorted_rectangles() { tr ';' '\n' <<<"$1" | grep . | sort; }
check_text() { # WHEN START_SHOWN (yes: the box shows the start of the text)
    local when=$1 start_shown=$2 document lines character verdict uncovered example empty outside
    local overlapping character_verdict white_area
    document=$(text_range document) lines=$(text_range line) character=$(text_range character)
    check "$when: the message box's lines' rectangles together are its document range's" \
        "$(sorted_rectangles "$lines" | tr '\n' ';')" "$(sorted_rectangles "$document" | tr '\n' ';')"
    # Against the pixels: drawn pixels outside every rectangle, rectangles wholly
    # in the white area holding nothing drawn, rectangles not within the box,
    # pairs of rectangles on one line of the screen (overlapping in height), and
    # whether the first character's rectangle holds drawn pixels and lies within
    # the first line's first one.
    verdict=$(convert "$work/shot.png" -crop "${bw}x${bh}+$((bx - cx))+$((by - cy))" +repage -depth 8 txt:- |
        awk -v rects="$document" -v first_char="$character" -v first_line="$(first_line)" \
            -v ox="$bx" -v oy="$by" -v bw="$bw" -v bh="$bh" '
        function parse(list, r,   n, parts, i, f) {
            n = split(list, parts, ";")
            for (i = 1; i <= n; i++) {
                split(parts[i], f, " ")
                r[i, 1] = f[1] + 0; r[i, 2] = f[2] + 0; r[i, 3] = f[3] + 0; r[i, 4] = f[4] + 0
            }
            return list == "" ? 0 : n
        }
        function within(x, y, r, i, slack) {
            return x >= r[i, 1] - slack && x < r[i, 1] + r[i, 3] + slack &&
                y >= r[i, 2] - slack && y < r[i, 2] + r[i, 4] + slack
        }
        NR > 1 {
            split($1, p, "[,:]"); x = p[1] + ox; y = p[2] + oy
            white = $3 == "#FFFFFF"; colour[x, y] = white
            if (white) { columns[x]++; rows[y]++ }
        }
        END {
            n = parse(rects, r); parse(first_char, c); parse(first_line, l)
            # The white area: the columns and rows white for more than half the box.
            for (x in columns) if (columns[x] > bh / 2) {
                if (left == "" || x + 0 < left) left = x + 0
                if (x + 0 > right) right = x + 0
            }
            for (y in rows) if (rows[y] > bw / 2) {
                if (top == "" || y + 0 < top) top = y + 0
                if (y + 0 > bottom) bottom = y + 0
            }
            for (x = left; x <= right; x++) for (y = top; y <= bottom; y++) {
                if (colour[x, y]) continue
                hit = 0
                for (i = 1; i <= n && !hit; i++) hit = within(x, y, r, i, 1)
                if (!hit) { uncovered++; if (example == "") example = x "," y }
                for (i = 1; i <= n; i++) if (within(x, y, r, i, 0)) held[i] = 1
                if (first_char != "" && within(x, y, c, 1, 0)) character_held = 1
            }
            # Two rectangles of one line of the screen overlap in height.
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
                if (r[i, 2] < r[j, 2] + r[j, 4] - 1 && r[j, 2] < r[i, 2] + r[i, 4] - 1) overlapping++
            for (i = 1; i <= n; i++) {
                if (r[i, 1] >= left && r[i, 2] >= top && r[i, 1] + r[i, 3] <= right + 1 &&
                    r[i, 2] + r[i, 4] <= bottom + 1 && !held[i]) empty++
                if (r[i, 1] < ox - 1 || r[i, 2] < oy - 1 || r[i, 1] + r[i, 3] > ox + bw + 1 ||
                    r[i, 2] + r[i, 4] > oy + bh + 1) outside++
            }
            if (first_char == "") character = "none"
            else character = character_held && first_line != "" && c[1, 1] >= l[1, 1] - 1 && c[1, 2] >= l[1, 2] - 1 &&
                c[1, 1] + c[1, 3] <= l[1, 1] + l[1, 3] + 1 && c[1, 2] + c[1, 4] <= l[1, 2] + l[1, 4] + 1 ? "ok" : "off"
            printf "%d %s %d %d %d %s %s\n", uncovered, (example == "" ? "-" : example), empty, outside,
                overlapping, character, left "," top "-" right "," bottom
        }')
    read -r uncovered example empty outside overlapping character_verdict white_area <<<"$verdict"
    check "$when: the message box's document range covers its drawn text (drawn pixels outside it: first at $example; white area $white_area; rectangles $document)" \
        "$uncovered" 0
    check "$when: the message box's document range: no rectangle where nothing is drawn" "$empty" 0
    check "$when: the message box's document range: every rectangle within the box ($bx $by $bw $bh)" \
        "$outside" 0
    check "$when: the message box's document range: one rectangle for each line of the screen" "$overlapping" 0
    if [ "$start_shown" = yes ]; then
        check "$when: the message box's first character: its rectangle holds it, within its line (said $character)" \
            "$character_verdict" ok
    else
        check "$when: the message box's first character, scrolled out of the box: no rectangle (said $character)" \
            "$character_verdict" none
    fi
}
check_text "at start" yes

# Seven relations, clicked at their places at the scale (the first synonym
# still in the list, then a base word), each taken once its notification came:
# their lines go at the end of the box, which scrolls to them, and the start of
# the text is out of it.
scaled_click() { click "$(scaled "$1")" "$(scaled "$2")"; }
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
before=$(picture_sum)
told=0
for row in 0 1 2 3 4 5 0; do
    scaled_click 246 40
    scaled_click 72 $((32 + 24 * row + 9))
    told=$((told + 1))
    wait_until "$patience" eval '[ "$(records notify | wc -l)" -ge "$told" ]' ||
        check "relation $told is told (its notification)" none "a notification"
done
settled_screenshot "$before" || check "the window's picture settles after the relations" no yes
check_command "a client's request after the relations is answered" request
check_text "after seven relations" no

close_and_wait
check "closing ends the program with status 0" "$status" 0
if [ "$failed" -gt 0 ]; then
    echo "The stand-in's places:"
    sed 's/^/  | /' <<<"$all"
fi
