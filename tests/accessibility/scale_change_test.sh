#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop's scale changed while the program runs, as a desktop's text
# scaling does it: XSETTINGS Xft/DPI, served by xsettingsd. First the window is
# pictured as a program started at 120, 192 and 96 dpi shows it; then one
# program is started at 96 dpi and the scale is changed to 120, 192 and back to
# 96, and once more to 120 with a change of the desktop's theme in the same
# step: each time the window must take the size (client area and size hints)
# and the very pixels of the program started at that scale, stay wholly on the
# screen, and the accessibility bus must give the window's new place and the
# controls' places of the program started at that scale. Runs inside
# scripts/with-display, or scripts/with-window-manager in it.
#
#   scale_change_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"
# The program is started as a pupil's desktop starts it: it turns Qt's bridge
# to the accessibility bus on itself, on Qt 6.4 and 6.8, so the places below
# are there for a client that only reads.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

settings=$work/xsettingsd.conf
xsettings_pid=
loads() { grep -c '^xsettingsd: Loaded' "$work/xsettingsd.log" 2>/dev/null; }
set_dpi() { # DPI [SETTING]: what the desktop's settings daemon serves, once it serves it
    printf 'Xft/DPI %d\n' $(($1 * 1024)) >"$settings"
    [ -z "${2:-}" ] || printf '%s\n' "$2" >>"$settings"
    if [ -z "$xsettings_pid" ]; then
        xsettingsd -c "$settings" >"$work/xsettingsd.log" 2>&1 &
        xsettings_pid=$!
        wait_until "$patience" grep -qs 'Took ownership of selection' "$work/xsettingsd.log" ||
            check "xsettingsd serves the settings" "$(cat "$work/xsettingsd.log")" "ownership taken"
    else
        local before
        before=$(loads)
        kill -HUP "$xsettings_pid"
        wait_until "$patience" eval '[ "$(loads)" -gt "$before" ]'
    fi
}
trap '[ -n "$xsettings_pid" ] && kill "$xsettings_pid" 2>/dev/null; finish; exit $?' EXIT

size() { xwininfo -id "$wid" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}'; }
hints() { xprop -id "$wid" WM_NORMAL_HINTS | grep -o 'm[a-z]*imum size: [0-9]* by [0-9]*' | tr '\n' ' '; }
scaled() { echo "$(((461 * $1 + 48) / 96))x$(((345 * $1 + 48) / 96))"; }

# The window's place as the accessibility bus gives it, and as the X server has
# it; with "controls", the place of every control showing (role, name, extents
# on the screen less the window's place), one a line, instead.
bus_place() { # [controls]
    /usr/bin/python3 - "$pid" "${1:-}" <<'PYTHON'
import sys, time
import pyatspi
pid, what = int(sys.argv[1]), sys.argv[2]
def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)
deadline = time.monotonic() + 15
while time.monotonic() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                x, y, w, h = app[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if what != "controls":
                    print(x, y, w, h)
                    sys.exit(0)
                for node in descendants(app[0]):
                    if node.getState().contains(pyatspi.STATE_SHOWING):
                        cx, cy, cw, ch = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                        print(f"{node.getRoleName()} \"{node.name}\" {cx - x} {cy - y} {cw} {ch}")
                sys.exit(0)
        except Exception:  # an application that went away while we looked
            pass
    time.sleep(0.1)
PYTHON
}
server_place() {
    xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}'
}
# Whether the whole window, the window manager's frame around it included
# (_NET_FRAME_EXTENTS: left, right, top, bottom), lies on the screen.
on_screen() {
    local x y w h left right top bottom width height
    read -r x y w h <<<"$(server_place)"
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')"
    read -r width height <<<"$(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}')"
    echo $((x - ${left:-0} >= 0 && y - ${top:-0} >= 0 &&
        x + w + ${right:-0} <= width && y + h + ${bottom:-0} <= height))
}

# How the last screenshot differs from that of the program started at DPI: the
# pixels that differ, the screenshot cut or padded (black) to the size of that
# one, and the screenshot's own size where it is another.
differing() { # DPI
    local started=$work/started-$1.png size_started size_now count
    size_started=$(identify -format %wx%h "$started")
    size_now=$(identify -format %wx%h "$work/shot.png")
    convert "$work/shot.png" -background black -extent "$size_started" "$work/shot-extended.png"
    count=$(compare -metric AE "$started" "$work/shot-extended.png" null: 2>&1)
    echo "$count pixels differ, of $size_started$([ "$size_now" = "$size_started" ] || echo " (the window shows $size_now)")"
}

declare -A picture places
for dpi in 120 192 96; do
    set_dpi "$dpi"
    if ! start_program "$program"; then
        check "started at $dpi dpi: the window appears" none "a window"
        exit 1
    fi
    check "started at $dpi dpi: the client area" "$(size)" "$(scaled "$dpi")"
    settled_screenshot
    picture[$dpi]=$(picture_sum)
    cp "$work/shot.png" "$work/started-$dpi.png"
    places[$dpi]=$(bus_place controls)
    check "started at $dpi dpi: the accessibility bus gives the controls' places" \
        "$(grep -c ' "Чисти" ' <<<"${places[$dpi]}")" 1
    close_and_wait
done

set_dpi 96
start_program "$program" || { check "the window appears" none "a window"; exit 1; }
# The last step changes the theme with the scale, as a desktop's high-contrast
# switch may (a theme that Qt's gtk3 platform theme takes in as a theme change).
for step in 120 192 96 "120 theme"; do
    read -r dpi theme <<<"$step"
    if [ -n "$theme" ]; then
        set_dpi "$dpi" 'Net/ThemeName "HighContrast"'
        label="$dpi dpi and the theme"
    else
        set_dpi "$dpi"
        label="$dpi dpi"
    fi
    expected=$(scaled "$dpi")
    wait_until "$patience" eval '[ "$(size)" = "$expected" ] && [ "$(on_screen)" = 1 ]'
    check "changed to $label: the client area" "$(size)" "$expected"
    check "changed to $label: the size hints" "$(hints)" \
        "minimum size: ${expected/x/ by } maximum size: ${expected/x/ by } "
    check "changed to $label: the whole window, its frame included, on the screen" "$(on_screen)" 1
    check "changed to $label: the accessibility bus gives the window's place on the screen" \
        "$(bus_place)" "$(server_place)"
    check "changed to $label: the controls' places on the bus, those of the program started at $dpi dpi" \
        "$(bus_place controls)" "${places[$dpi]}"
    screenshot_showing "${picture[$dpi]}"
    check "changed to $label: the pixels of the program started at $dpi dpi" \
        "$(differing "$dpi")" "0 pixels differ, of $expected"
done
close_and_wait
check "closing ends the program" "$status" 0
check "nothing on standard error" "$(cat "$work/stderr")" ""
