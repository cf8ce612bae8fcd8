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
# element, and the window must be the control table's size at the scale. Runs
# inside scripts/with-display.
#
#   uia_places_test.sh PROGRAM_FOLDER RECORDER.dll CLIENT.exe PREFIX PERCENT
set -uo pipefail

folder=$1 recorder=$2 client=$3 prefix=$4 percent=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/desktop.sh"
. "$here/uia_prefix.sh"

export WINEPREFIX=$prefix WINEDEBUG=-all
export LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null; finish; exit $?' EXIT

uia_prefix "$prefix" "$recorder"
# The display scale, as Windows' setting writes it.
dpi=$((96 * percent / 100))
check_command "the display set to $percent % ($dpi dpi)" \
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
wineserver --wait

request() { wine "$client" "$title" </dev/null >"$work/client.out" 2>&1; }
# The place records of the last request: NAME LEFT TOP WIDTH HEIGHT FOCUS AT_MIDDLE.
places() { awk -F '\t' '$1 == "request" { p = "" } $1 == "place" { sub(/^place\t/, ""); p = p $0 "\n" }
    END { printf "%s", p }' "$log"; }

start_seconds=30 close_seconds=10 window_class='tamrelo\.exe'
cd "$folder" || exit 1
if ! start_program wine "$folder/tamrelo.exe"; then
    check "the program opens its window" none "a window"
    cat "$work/stderr"
    exit 1
fi
read -r cx cy cw ch <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4}
    /Absolute upper-left Y/ {y = $4} /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}')"
# The size of 96 dpi at the scale, rounded as Windows rounds a scaled length.
scaled() { echo $((($1 * percent + 50) / 100)); }
check "the client area is the window's size at $percent %" "${cw}x${ch}" "$(scaled 461)x$(scaled 345)"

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

close_and_wait
check "closing ends the program with status 0" "$status" 0
if [ "$failed" -gt 0 ]; then
    echo "The stand-in's places:"
    sed 's/^/  | /' <<<"$all"
fi
