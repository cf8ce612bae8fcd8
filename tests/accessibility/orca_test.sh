#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a blind pupil hears: Debian's Orca plays the exercise by keyboard on a
# private virtual desktop (scripts/with-display) and orca_test.py compares what
# it spoke with a table of steps. Every process of the run carries the marker
# TAMRELO_ORCA_RUN in its environment; the accessibility bus, the registry and
# speech-dispatcher detach from the test, so whatever still carries the marker
# at the end is ended by its PID (other runs on the machine are left alone).
#
#   orca_test.sh PATH/TO/tamrelo orca-first|program-first
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export TAMRELO_ORCA_RUN="orca-$$-$(date +%s%N)"

end_marked() {
    local signal=$1 marker=$2 pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = $$ ] && continue
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "TAMRELO_ORCA_RUN=$marker"; then
            kill "-$signal" "$pid" 2>/dev/null || true
        fi
    done
}
finish() {
    # The helpers of the look itself must not carry the marker.
    local marker=$TAMRELO_ORCA_RUN
    unset TAMRELO_ORCA_RUN
    end_marked TERM "$marker"
    sleep 0.2
    end_marked KILL "$marker"
}
trap finish EXIT

"$root/scripts/with-display" /usr/bin/python3 "$here/orca_test.py" "$@"
