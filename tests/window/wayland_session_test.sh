#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window in the Wayland session of a real compositor (weston or GNOME's
# mutter, with Xwayland), started as a desktop starts it: no QT_QPA_PLATFORM.
# Neither compositor frames a Wayland window, so the program goes through
# Xwayland, where the compositor's window manager frames it from its hints: the
# X11 window with its process id, the fixed client area, the whole caption, no
# minimise or maximise asked for, the colours as the compositor shows them, and a
# close by WM_DELETE_WINDOW (the frame's close button) that ends with status 0.
# Then a platform the user names in QT_QPA_PLATFORM still wins (Qt's -platform
# option is an argument, which the program ignores), and a session without a working X
# display still gets its window, from the Wayland plugin; there Qt draws the
# frame itself, with minimise and maximise buttons (Qt 6.8's frame on GNOME has
# only the buttons the desktop's settings list): a click on either, or a double
# click on the title bar, must leave the window on the screen where it was, and
# its close button ends the program. Runs inside
# `scripts/with-display --no-wm scripts/with-compositor COMPOSITOR`.
#
#   wayland_session_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"

[ "${XDG_SESSION_TYPE:-}" = wayland ] && [ -n "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] ||
    { check "a Wayland session without QT_QPA_PLATFORM" "${XDG_SESSION_TYPE:-none}" wayland; exit 1; }

# WAYLAND_DEBUG makes every Wayland request of the program show on standard error.
if ! WAYLAND_DEBUG=1 start_program "$program"; then
    check "the window appears on the Xwayland display" none "a window"
    head -c 2000 "$work/stderr"
    exit 1
fi
check "it took the X11 plugin: the Xwayland window is the program's own" \
    "$(xprop -id "$wid" _NET_WM_PID | sed -n 's/.* = //p')" "$pid"
check "it made no Wayland connection of its own" "$(grep -c 'wl_display@' "$work/stderr")" 0
check_fixed_window
screenshot
check_colours

close_and_wait --delete-window
check "WM_DELETE_WINDOW ends the program" "$status" 0
check_within "it ends within a second of WM_DELETE_WINDOW" "$elapsed_ms" 1000
check "nothing on standard error" "$(cat "$work/stderr")" ""

# Qt's -platform option, like every argument, changes nothing: Xwayland again.
if start_program "$program" -platform wayland; then
    check "-platform wayland is ignored: the Xwayland window is the program's own" \
        "$(xprop -id "$wid" _NET_WM_PID | sed -n 's/.* = //p')" "$pid"
    close_and_wait --delete-window
    check "-platform wayland is ignored: WM_DELETE_WINDOW ends the program" "$status" 0
else
    check "-platform wayland is ignored: the window appears on the Xwayland display" none "a window"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
fi

# The user's choice, a Wayland session without Xwayland, and one whose X display
# is gone: the Wayland plugin, seen by the caption it hands the compositor.
# NAME|HOW
while IFS='|' read -r name how; do
    case $how in
    variable) command=(env QT_QPA_PLATFORM=wayland "$program") ;;
    no-x-display) command=(env -u DISPLAY "$program") ;;
    dead-x-display) command=(env DISPLAY=:65000 "$program") ;;
    esac
    # WAYLAND_DEBUG names an object xdg_toplevel@20 (libwayland 1.21, Debian 12)
    # or xdg_toplevel#20 (1.23, Debian 13).
    WAYLAND_DEBUG=1 "${command[@]}" 2>"$work/wayland.stderr" &
    pid=$!
    sent=
    wait_until "$patience" eval 'sent=$(LC_ALL=C.UTF-8 sed -n '"'"'s/.*-> xdg_toplevel[@#][0-9]*\.set_title("\(.*\)")$/\1/p'"'"' "$work/wayland.stderr" | head -n 1); [ -n "$sent" ]'
    check "$name: the Wayland plugin hands over the whole caption" "${sent#* }" "$title"
    check "$name: no X11 window" "$(find_window)" ""
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
done <<'TABLE'
QT_QPA_PLATFORM=wayland|variable
a session without an X display|no-x-display
an X display that does not answer|dead-x-display
TABLE

# Qt's own frame, in a session without an X display: Qt's "bradient" one, or
# from Qt 6.8 on GNOME (mutter's session says XDG_CURRENT_DESKTOP=GNOME) its
# "adwaita" one, told apart by the frame's size that Qt hands the compositor
# (xdg_surface.set_window_geometry). Bradient: a 30-pixel title bar and 3-pixel
# borders round the client area, no shadow; buttons 18 pixels wide, 5 apart,
# the last 8 from the right edge: close, maximise, minimise. Adwaita: a 10-pixel
# shadow round a 1-pixel border and a 38-pixel title bar; round buttons 24
# pixels wide, 12 apart, the last 12 from the frame's right edge, centred 19
# pixels above the client area, as the desktop's settings portal lists them
# (GNOME's own list has close alone); with no portal, as here, none at all. A
# double click on the title bar maximises in both.
wayland_requests() { grep -c -- "-> xdg_toplevel[@#][0-9]*\.$1(" "$work/frame.stderr"; }
requests_at_least() { [ "$(wayland_requests "$1")" -ge "$2" ]; } # REQUEST COUNT
# The program's last pointer event (enter or motion) was at X Y of its surface,
# which starts at the top left corner of the frame.
pointer_at() { # X Y
    local line
    line=$(grep 'wl_pointer[@#][0-9]*\.\(enter\|motion\)(' "$work/frame.stderr" | tail -n 1)
    [[ $line =~ ([0-9]+)\.[0-9]+,\ ([0-9]+)\.[0-9]+\)$ ]] && [ "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" = "$1 $2" ]
}
# The client area's origin on the compositor's screen, found by Label1's colour
# (it starts at 64, 0) in a picture that has settled; empty while it is not
# shown.
client_origin() {
    local previous= current deadline=$((SECONDS + patience))
    while [ "$SECONDS" -lt "$deadline" ]; do
        DISPLAY=$HOST_DISPLAY import -window root "$work/screen.png"
        current=$(convert "$work/screen.png" -fill black +opaque '#FFC080' -fill white -opaque '#FFC080' \
            -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d +)
        [ "$current" = "$previous" ] && break
        previous=$current
    done
    read -r w h x y <<<"$current"
    [ "$w" = 329 ] && [ "$h" = 25 ] && echo "$((x - 64)) $((y))"
}
# Waits, up to the harness's patience, until the client area is shown (at X Y
# when given); sets origin to where it is (empty when it never showed).
wait_for_origin() { # [X Y]
    local want=${1:+$1 $2}
    wait_until "$patience" eval 'origin=$(client_origin); [ -n "$origin" ] && [ -z "$want" -o "$origin" = "$want" ]'
}
frame_click() { # X Y on the compositor's screen, with the client area at cx cy
    # weston's X11 back end takes pointer motion only once the pointer has come
    # into its window from outside it; the click comes once the program has
    # seen the pointer there (at the point in its surface, whose top left
    # corner is sx pixels left of the client area and sy above it). A move the
    # compositor dropped is made again.
    local deadline=$((SECONDS + patience))
    while [ "$SECONDS" -lt "$deadline" ]; do
        DISPLAY=$HOST_DISPLAY xdotool mousemove 1200 1000 mousemove "$1" "$2"
        wait_until 1 pointer_at $(($1 - cx + sx)) $(($2 - cy + sy)) && break
    done
    DISPLAY=$HOST_DISPLAY xdotool click --repeat "${3:-1}" --delay 100 1
}

env -u DISPLAY WAYLAND_DEBUG=1 "$program" 2>"$work/frame.stderr" &
pid=$!
wait_until "$patience" requests_at_least set_title 1
wait_for_origin
check "Qt's frame: the window is on the screen" "$([ -n "$origin" ] && echo shown)" shown
read -r cx cy <<<"${origin:-0 0}"
frame=$(sed -n 's/.*-> xdg_surface[@#][0-9]*\.set_window_geometry(\(.*\))$/\1/p' "$work/frame.stderr" | tail -n 1)
# DECORATION|FRAME GEOMETRY|CLIENT AREA IN THE SURFACE|BUTTONS' CENTRES FROM THE CLIENT AREA'S TOP LEFT CORNER:
# minimise x, maximise x, close x, y
while IFS='|' read -r decoration geometry surface buttons; do
    [ "$frame" = "$geometry" ] || continue
    read -r sx sy <<<"$surface"
    read -r minimise_x maximise_x close_x button_y <<<"$buttons"
    break
done <<'TABLE'
bradient|0, 0, 467, 378|3 30|398 421 444 -15
adwaita|10, 10, 463, 385|11 49|- - - -19
TABLE
if [ "$frame" != "${geometry:-}" ]; then
    check "Qt's frame: one that the test knows (set_window_geometry)" "$frame" "a row of the table"
    exit 1
fi
echo "  Qt's frame: $decoration (set_window_geometry: $frame)"

if [ "$minimise_x" != - ]; then
    frame_click $((cx + minimise_x)) $((cy + button_y))
    wait_until "$patience" requests_at_least set_minimized 1
    check "Qt's frame, minimise: asked for" "$(wayland_requests set_minimized)" 1
    wait_until "$patience" requests_at_least set_title 2
    wait_for_origin
    check "Qt's frame, minimise: the window is shown again" "$([ -n "$origin" ] && echo shown)" shown
    read -r cx cy <<<"${origin:-0 0}"
fi

if [ "$maximise_x" != - ]; then
    frame_click $((cx + maximise_x)) $((cy + button_y))
    how="the button"
else
    frame_click $((cx + 230)) $((cy + button_y)) 2
    how="a double click on the title bar"
fi
wait_until "$patience" requests_at_least unset_maximized 1
check "Qt's frame, maximise ($how): asked for, and restored at once" \
    "$(wayland_requests set_maximized) $(wayland_requests unset_maximized)" "1 1"
wait_for_origin "$cx" "$cy"
check "Qt's frame, maximise: the window stays where it was" "$origin" "$cx $cy"

if [ "$close_x" != - ]; then
    frame_click $((cx + close_x)) $((cy + button_y))
    status=running
    wait_until "$patience" eval '! kill -0 "$pid" 2>/dev/null'
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        pid=
    fi
    check "Qt's frame, close: the program ends with status 0" "$status" 0
fi
