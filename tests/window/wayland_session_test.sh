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
# Then a platform the user names still wins, and a session without a working X
# display still gets its window, from the Wayland plugin. Runs inside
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
check "it ends within a second" "$((elapsed_ms < 1000))" 1
check "nothing on standard error" "$(cat "$work/stderr")" ""

# The user's choice, a Wayland session without Xwayland, and one whose X display
# is gone: the Wayland plugin, seen by the caption it hands the compositor.
# NAME|HOW
while IFS='|' read -r name how; do
    case $how in
    variable) command=(env QT_QPA_PLATFORM=wayland "$program") ;;
    argument) command=("$program" -platform wayland) ;;
    no-x-display) command=(env -u DISPLAY "$program") ;;
    dead-x-display) command=(env DISPLAY=:65000 "$program") ;;
    esac
    WAYLAND_DEBUG=1 "${command[@]}" 2>"$work/wayland.stderr" &
    pid=$!
    sent=
    for _ in $(seq 100); do
        sent=$(LC_ALL=C.UTF-8 sed -n 's/.*-> xdg_toplevel@[0-9]*\.set_title("\(.*\)")$/\1/p' "$work/wayland.stderr" | head -n 1)
        [ -n "$sent" ] && break
        sleep 0.05
    done
    check "$name: the Wayland plugin hands over the whole caption" "${sent#* }" "$title"
    check "$name: no X11 window" "$(find_window)" ""
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
done <<'TABLE'
QT_QPA_PLATFORM=wayland|variable
-platform wayland|argument
a session without an X display|no-x-display
an X display that does not answer|dead-x-display
TABLE
