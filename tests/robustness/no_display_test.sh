#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program started where it has no display to open its window on (over ssh,
# from a text console, in a container): it writes one line on standard error, in
# Bulgarian and in English, nothing on standard output, and ends with status 69
# (the manual pages' EXIT STATUS) by itself, neither aborted nor killed by a
# signal, and without a core file. Qt on its own aborts there (SIGABRT, status
# 134). Needs no display: every row takes the display away itself.
#
#   no_display_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/checks.sh"

line='tamrelo: няма графичен дисплей, на който да се отвори прозорецът / no graphical display to open the window on'

# A private home and runtime folder; the working folder is where a core file of
# the default core pattern would land.
mkdir -p "$work/home" "$work/run" "$work/cwd"
chmod 700 "$work/run"
ulimit -c unlimited 2>/dev/null
base=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
    HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/home/.cache")

# NAME|ENVIRONMENT (blank-separated)|ARGUMENTS (blank-separated)
while IFS='|' read -r name environment arguments; do
    read -ra settings <<<"$environment"
    read -ra args <<<"$arguments"
    rm -f "$work"/cwd/core*
    (cd "$work/cwd" && exec timeout 30 "${base[@]}" "${settings[@]}" "$program" "${args[@]}" \
        >"$work/stdout" 2>"$work/stderr")
    status=$?
    check "$name: ends by itself, not by a signal (status below 128)" "$((status < 128))" 1
    check "$name: status 69" "$status" 69
    check "$name: one line on standard error" "$(cat "$work/stderr")" "$line"
    check "$name: the line ends the output" "$(tail -c 1 "$work/stderr" | od -An -c | tr -d ' ')" '\n'
    check "$name: nothing on standard output" "$(cat "$work/stdout")" ""
    check "$name: no core file" "$(ls "$work/cwd")" ""
done <<'TABLE'
no display at all||
no display, --version (as over ssh)||--version
no display, Qt's own -platform option||-platform xcb
an X display that does not answer|DISPLAY=:65000|
the X11 plugin asked for, no X display|QT_QPA_PLATFORM=xcb|
a Wayland session announced, no compositor|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tamrelo-none|
a platform plugin that is not installed|QT_QPA_PLATFORM=tamrelo-none|
TABLE
