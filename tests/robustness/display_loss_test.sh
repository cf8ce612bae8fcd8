#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The display goes away while the window is open: the X server ends (the X11
# plugin), or the Wayland compositor does (weston, on Qt's Wayland plugin). The
# program ends as it does when there is no display at start: one line of its
# own on standard error, in Bulgarian and in English, status 69, by itself (not
# a signal), without a core file, and within 100 ms of the display's end. Qt on
# its own writes its English line and ends with status 1. Runs inside
# scripts/with-display (for the session bus, the private home and runtime
# folder); each row starts the display it ends.
#
#   display_loss_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"

line='tamrelo: графичният дисплей изчезна и прозорецът се затвори / the graphical display went away and the window closed'
mkdir -p "$work/cwd"
ulimit -c unlimited 2>/dev/null

# Wayland: the program has handed its window to the compositor (its caption
# and a buffer for the surface), as WAYLAND_DEBUG shows on standard error.
window_handed_over() {
    grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_title(' "$work/stderr" &&
        grep -q -- '-> wl_surface[@#][0-9]*\.attach(wl_buffer' "$work/stderr"
}

# NAME|DISPLAY
while IFS='|' read -r name kind; do
    rm -f "$work"/cwd/core* "$work/stderr" "$work/start.log"
    display_pid= pid= started=yes
    case $kind in
    x11)
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
            >"$work/xvfb.log" 2>&1 &
        display_pid=$!
        wait_until "$patience" test -s "$work/display"
        DISPLAY=":$(head -n 1 "$work/display")" start_program env -C "$work/cwd" "$program" \
            >"$work/start.log" || started=no
        ;;
    weston)
        socket=tamrelo-loss-$$
        weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
            --log="$work/weston.log" >/dev/null 2>&1 &
        display_pid=$!
        wait_until "$patience" test -S "$XDG_RUNTIME_DIR/$socket"
        env -C "$work/cwd" -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1 \
            "$program" 2>"$work/stderr" &
        pid=$!
        wait_until "$patience" window_handed_over || started=no
        ;;
    esac
    if [ "$started" != yes ]; then
        check "$name: the window is open" "$(cat "$work/start.log" "$work/stderr" 2>/dev/null)" "a window"
        kill "$pid" "$display_pid" 2>/dev/null
        wait "$pid" "$display_pid" 2>/dev/null
        pid=
        continue
    fi

    # The shell waits for the program's end itself (it hears of it at once),
    # up to the harness's patience, kept by a sleep started beforehand; after
    # that the program is killed (status 137). The display has gone once its
    # process has ended; the program may have ended before, and its time is 0.
    # Times in microseconds, read by the shell itself, without a subshell or a
    # process (a loaded machine can take tens of milliseconds to run one), the
    # locale's decimal sign left out.
    sleep "$patience" &
    watchdog=$!
    kill "$display_pid"
    wait "$display_pid" 2>/dev/null
    gone=${EPOCHREALTIME//[!0-9]/}
    wait -n -p first "$pid" "$watchdog"
    status=$?
    ended=${EPOCHREALTIME//[!0-9]/}
    if [ "$first" = "$watchdog" ]; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid"
        status=$?
    else
        kill "$watchdog"
        wait "$watchdog" 2>/dev/null
    fi
    pid=
    check_within "$name: the program ends within 100 ms of the display" \
        "$(((ended - gone) / 1000))" 100
    check "$name: ends by itself with status 69" "$status" 69
    # WAYLAND_DEBUG's lines all begin with its time stamp in brackets.
    check "$name: its one line on standard error" "$(grep -v '^\[' "$work/stderr")" "$line"
    check "$name: no core file" "$(ls "$work/cwd")" ""
done <<'TABLE'
the X server ends|x11
the Wayland compositor ends (weston)|weston
TABLE
