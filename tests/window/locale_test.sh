#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The same window whatever the caller's locale: with LANG unset (a fresh minimal
# system, a container), LC_ALL=C, C.UTF-8 and bg_BG.UTF-8 (built privately from
# Debian's locale source when the system lacks it) the program shows the same
# window with the same caption (the legacy WM_NAME too), the same frame hints, the
# same pixels at start and after one relation, and closes with status 0 and
# nothing on standard error. Runs inside scripts/with-display.
#
#   locale_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"

# bg_BG.UTF-8 from the system, or compiled into a private folder for LOCPATH.
bulgarian=(LANG=bg_BG.UTF-8)
if ! locale -a 2>/dev/null | grep -qx 'bg_BG.utf8'; then
    mkdir -p "$work/locales"
    localedef -i bg_BG -f UTF-8 "$work/locales/bg_BG.UTF-8" >"$work/localedef.log" 2>&1 ||
        { check "bg_BG.UTF-8 builds" "$(cat "$work/localedef.log")" ""; exit 1; }
    bulgarian+=(LOCPATH="$work/locales")
fi

# Every locale variable cleared first, then the row's own.
clean=(env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES -u LC_NUMERIC -u LC_COLLATE
    -u LC_TIME -u LC_MONETARY -u LOCPATH)
reference=
while IFS='|' read -r name charmap settings; do
    case $settings in
    bulgarian) settings=("${bulgarian[@]}") ;;
    none) settings=() ;;
    *) settings=("$settings") ;;
    esac
    check "$name: the locale is the one meant" \
        "$("${clean[@]}" "${settings[@]}" locale charmap 2>&1)" "$charmap"
    if ! start_program "${clean[@]}" "${settings[@]}" "$program"; then
        check "$name: the window appears" none "a window"
        cat "$work/stderr"
        continue
    fi
    check_fixed_window
    # Under the first locale the pictures that settle; under the others, until
    # they show the first one's pixels (or the harness's patience is out).
    if [ -z "$reference" ]; then
        settled_screenshot
        started=$(picture_sum)
        relate 0
        settled_screenshot "$started"
        related=$(picture_sum)
        check "$name: one relation changes the window" "$([ "$related" != "$started" ] && echo changed)" changed
        reference_name=$name reference="$started $related"
    else
        read -r reference_started reference_related <<<"$reference"
        screenshot_showing "$reference_started"
        started=$(picture_sum)
        relate 0
        screenshot_showing "$reference_related"
        related=$(picture_sum)
        check "$name: the same pixels as under $reference_name, at start and after one relation" \
            "$started $related" "$reference"
    fi
    close_and_wait
    check "$name: closing ends the program" "$status" 0
    check "$name: nothing on standard error" "$(cat "$work/stderr")" ""
done <<'TABLE'
LANG unset|ANSI_X3.4-1968|none
LC_ALL=C|ANSI_X3.4-1968|LC_ALL=C
C.UTF-8|UTF-8|LANG=C.UTF-8
bg_BG.UTF-8|UTF-8|bulgarian
TABLE
