#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A suite ended at its time limit leaves nothing running: scripts/with-display
# killed (SIGKILL, as ctest ends a suite that ran out of time, so that none of
# its clean-up runs), with its desktop up and the accessibility bus started on
# it, takes with it the X server, the session bus, the window manager, the
# accessibility bus and the command it ran. Each process of the desktop is
# found by a variable of this test's own in its environment, which every one
# of them inherits, those that a bus started and those that left their parent.
#
#   killed_suite_test.sh PATH/TO/with-display
set -uo pipefail
. "$(dirname "$0")/../lib/checks.sh"

with_display=$1
mark=tamrelo-killed-suite-$$-$RANDOM
marked() { # the processes of the desktop, one "PID NAME" a line
    local file process
    for file in /proc/[0-9]*/environ; do
        process=${file#/proc/}
        process=${process%/environ}
        [ "$process" = "$$" ] && continue
        grep -qzx "TAMRELO_SUITE_MARK=$mark" "$file" 2>/dev/null &&
            echo "$process $(cat "/proc/$process/comm" 2>/dev/null)"
    done
}

TAMRELO_SUITE_MARK=$mark "$with_display" bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null && echo ready >"$0"
    exec sleep 600' "$work/ready" 2>"$work/stderr" &
desktop=$!
wait_until "$patience" test -s "$work/ready"
check "the desktop and its accessibility bus are up" "$(cat "$work/ready" 2>/dev/null)" ready
before=$(marked)
for name in Xvfb dbus-daemon openbox at-spi-bus-laun sleep; do
    check "before: $name runs" "$(awk -v name="$name" '$2 == name {n++} END {print (n > 0)}' <<<"$before")" 1
done

{ kill -KILL "$desktop" && wait "$desktop"; } 2>/dev/null
wait_until "$patience" eval '[ -z "$(marked)" ]'
check "after the kill: nothing of the desktop runs" "$(marked | tr '\n' ' ')" ""
# What outlived it is ended here, so that the failure leaves nothing either.
marked | while read -r process _; do kill -KILL "$process" 2>/dev/null; done
