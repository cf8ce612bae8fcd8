#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs COMMAND on a private virtual desktop (scripts/with-display) and ends every
# process the run left behind. Every process of the run carries the marker
# TAMRELO_SESSION_RUN in its environment; the accessibility bus, its registry,
# speech-dispatcher and its voice module detach from the test, so whatever still
# carries the marker at the end is ended by its PID (other runs on the machine,
# with their own markers, are left alone).
#
#   marked_session.sh [--a11y-bus] COMMAND [ARG...]
#
# --a11y-bus starts the accessibility bus before COMMAND, as a desktop session
# does, and has Qt serve it.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export TAMRELO_SESSION_RUN="session-$$-$(date +%s%N)"

end_marked() {
    local signal=$1 marker=$2 pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = $$ ] && continue
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "TAMRELO_SESSION_RUN=$marker"; then
            kill "-$signal" "$pid" 2>/dev/null || true
        fi
    done
}
finish() {
    # The helpers of the look itself must not carry the marker.
    local marker=$TAMRELO_SESSION_RUN
    unset TAMRELO_SESSION_RUN
    end_marked TERM "$marker"
    sleep 0.2
    end_marked KILL "$marker"
}
trap finish EXIT

if [ "${1:-}" = --a11y-bus ]; then
    shift
    "$root/scripts/with-display" /bin/sh -c '
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null &&
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"' sh "$@"
else
    "$root/scripts/with-display" "$@"
fi
