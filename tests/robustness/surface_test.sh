#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the program does to the system in a whole scripted pass, seen by strace:
# it opens no file for writing and changes nothing on disk, connects to nothing but the display and the
# session bus (which the accessibility bridge needs), binds, listens on and
# accepts no socket, and starts no other program. Runs inside
# scripts/with-display; the pass is played with clicks and ends with a close
# through the window manager.
#
#   surface_test.sh PATH/TO/tamrelo
set -uo pipefail

program=$1
. "$(dirname "$0")/../lib/desktop.sh"

log="$work/trace"
if ! start_program strace -f -qq -s 256 -o "$log" \
    -e trace=open,openat,openat2,creat,truncate,mkdir,mkdirat,unlink,unlinkat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,connect,bind,listen,accept,accept4,execve,execveat \
    "$program"; then
    check "the window appears" none "a window"
    exit 1
fi
import -window "$wid" "$work/before.png"
for row in 0 3 1 4 2 5 0 1; do relate "$row"; done
press_check
settle
import -window "$wid" "$work/report.png"
press_clear
relate 1
settle
close_and_wait

check "the pass ends with status 0" "$status" 0
check "the clicks reached the program (the window changed)" \
    "$(compare -metric AE "$work/before.png" "$work/report.png" null: 2>&1 | awk '{print ($1 > 0) ? "yes" : "no"}')" yes

writes=$(grep -E '(open|openat|openat2)\(.*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)|creat\(|truncate\(' "$log")
check "opens no file for writing" "$writes" ""
# Qt looks whether the runtime directory exists by trying to make it; a call that
# fails changed nothing.
check "creates, removes, renames and links nothing" \
    "$(grep -E '\b(mkdir(at)?|unlink(at)?|rename(at2?)?|link(at)?|symlink(at)?)\(' "$log" | grep -v ' = -1 ')" ""

# The display's socket and the session bus, by path or in the abstract namespace.
display=${DISPLAY#*:}
display=${display%%.*}
allowed=("/tmp/.X11-unix/X$display" "@/tmp/.X11-unix/X$display")
IFS=';' read -ra addresses <<<"${DBUS_SESSION_BUS_ADDRESS:-}"
for address in "${addresses[@]}"; do
    IFS=',' read -ra keys <<<"${address#unix:}"
    for key in "${keys[@]}"; do
        case "$key" in
        path=*) allowed+=("${key#path=}") ;;
        abstract=*) allowed+=("@${key#abstract=}") ;;
        esac
    done
done
targets=$(grep -E '\bconnect\(' "$log" | sed -nE 's/.*connect\([0-9]+, \{(.*)\}, [0-9]+\).*/\1/p')
others=
while read -r target; do
    [ -z "$target" ] && continue
    path=$(sed -nE 's/.*sun_path=(@?)"([^"]*)".*/\1\2/p' <<<"$target")
    ok=no
    for a in "${allowed[@]}"; do [ -n "$path" ] && [ "$path" = "$a" ] && ok=yes; done
    [ "$ok" = yes ] || others+="$target; "
done <<<"$targets"
check "connects to the display" "$(grep -cE 'connect\(.*X11-unix/X'"$display"'"' "$log" | awk '{print ($1 > 0) ? "yes" : "no"}')" yes
check "connects to nothing but the display and the session bus" "$others" ""
check "binds, listens on and accepts no socket" "$(grep -E '\b(bind|listen|accept4?)\(' "$log")" ""
check "starts no other program" "$(grep -E '\bexecve(at)?\(' "$log" | grep -vF "execve(\"$program\"" | grep -v ' = -1 ')" ""
check "nothing on standard error" "$(cat "$work/stderr")" ""
