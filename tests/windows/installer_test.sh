#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows installer under Wine, in a fresh prefix: a silent install (/S) puts
# the program folder (with its licences folder and the teacher's page) under
# Program Files, the Start-menu links "Тамрело" and "Тамрело - ключ за учителя"
# (each naming its file as Wine reads it) and the uninstaller's entry in
# "Programs and Features"; the installed program, started from its link, opens
# its window with the caption, the exact client size and the colours, echoes one
# relation made by clicks, and ends with status 0 when closed; the silent
# uninstall removes all of it, and after an installation into a new folder (/D=)
# the folders above it that the installation made. Runs inside scripts/with-display.
#
#   installer_test.sh SETUP.exe PROGRAM_FOLDER VERSION PREFIX [SCREENSHOT.png]
set -uo pipefail

setup=$1 folder=$2 version=$3 prefix=$4 keep_shot=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/desktop.sh"

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
# Wine maps Windows file names and window titles to the Unix side in the
# character set of the caller's locale: in the C locale "Тамрело" has no Unix
# name at all. A Windows machine has no such locale, so Wine runs in UTF-8
# whatever the caller's locale is.
export LC_ALL=C.UTF-8
# Ends every Wine process of this prefix (and only of it) when the test ends.
trap 'wineserver -k 2>/dev/null; finish; exit $?' EXIT

rm -rf "$prefix" "$prefix.lock"
check_command "a fresh Wine prefix" "$here/make-prefix" "$prefix"

# A value of the machine-wide registry as Wine saved it (call after
# `wineserver --wait`), or "absent".
reg_value() { # KEY NAME
    python3 - "$prefix/system.reg" "$1" "$2" <<'PY'
import re, sys
path, key, name = sys.argv[1:]
section = '[' + key.replace('\\', '\\\\') + ']'
inside = False
for line in open(path, encoding='utf-8', errors='replace'):
    line = line.rstrip('\n')
    if line.startswith('['):
        inside = line.split(' ')[0] == section
    elif inside and line.startswith('"' + name + '"='):
        value = line[len(name) + 3:]
        if value.startswith('"'):
            value = value[1:-1]
            value = re.sub(r'\\x([0-9a-fA-F]{1,4})', lambda m: chr(int(m.group(1), 16)), value)
            value = value.replace('\\"', '"').replace('\\\\', '\\')
        print(value)
        sys.exit(0)
print('absent')
PY
}

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tamrelo'
installed="$prefix/drive_c/Program Files/Тамрело"
link="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Тамрело.lnk"
teacher_link="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Тамрело - ключ за учителя.lnk"

# Without /S the installer opens its wizard, in Bulgarian.
wine "$setup" 2>/dev/null &
setup_pid=$!
setup_wid=
for _ in $(seq 200); do
    setup_wid=$(LC_ALL=C.UTF-8 xdotool search --onlyvisible --name '^Инсталиране на Тамрело' 2>/dev/null | head -n 1)
    [ -n "$setup_wid" ] && break
    sleep 0.05
done
check "the installer's wizard has its Bulgarian caption" \
    "$([ -n "$setup_wid" ] && caption "$setup_wid" | LC_ALL=C.UTF-8 sed 's/ *$//')" "Инсталиране на Тамрело"
settle 1
[ -n "$keep_shot" ] && [ -n "$setup_wid" ] && import -window "$setup_wid" "${keep_shot%.png}-installer.png"
wineserver -k 2>/dev/null
wait "$setup_pid" 2>/dev/null

started=$(date +%s)
wine "$setup" /S
check "the silent install ends with status 0" "$?" 0
wineserver --wait
check "installs under Program Files every file of the program folder, and the uninstaller" \
    "$(cd "$installed" 2>/dev/null && find . -type f | sort | tr '\n' ' ')" \
    "$( (cd "$folder" && find . -type f; echo ./uninstall.exe; echo ./uninstall-files.exe) | sort | tr '\n' ' ')"
check "installs the licences folder with the program's licence, Qt's and the runtime's" \
    "$(for file in GPL-3.0.txt LGPL-3.0.txt GCC-exception-3.1.txt winpthreads.txt Qt-copyright.txt README.txt; do
        [ -s "$installed/licences/$file" ] && echo -n "$file "
    done)" "GPL-3.0.txt LGPL-3.0.txt GCC-exception-3.1.txt winpthreads.txt Qt-copyright.txt README.txt "
check "the Start-menu link \"Тамрело\" for every user" "$([ -f "$link" ] && echo yes)" yes
check_command "the link starts the installed program" python3 - "$link" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
assert data[:4] == b'L\0\0\0', 'not a shell link'
target = 'C:\\Program Files\\Тамрело\\tamrelo.exe'
assert target.encode('utf-16-le') in data or target.encode('cp1251', 'replace') in data, 'no target'
PY
check "the Start-menu link \"Тамрело - ключ за учителя\" for every user" \
    "$([ -f "$teacher_link" ] && echo yes)" yes
check "the teacher's page in the program folder holds the answer key" \
    "$(grep -c '<tr><td>абитуриент</td><td>абсолвент, зрелостник</td>' "$installed/teacher.html" 2>/dev/null)" 1
# What Wine starts from a link is its target path as the link holds it in the
# ANSI code page (LinkInfo's local base path): it must name the installed file.
link_target() { # LINK: that path, as a Unix path
    local target
    target=$(python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
flags = struct.unpack_from('<I', data, 0x14)[0]
at = 0x4C
if flags & 0x1:  # HasLinkTargetIDList
    at += 2 + struct.unpack_from('<H', data, at)[0]
if not flags & 0x2:  # HasLinkInfo
    sys.exit('no LinkInfo')
base_at, suffix_at = struct.unpack_from('<II', data, at + 16)[0], struct.unpack_from('<I', data, at + 24)[0]
def ansi(offset):
    end = data.index(b'\0', at + offset)
    return data[at + offset:end].decode('latin-1')
print(ansi(base_at) + ansi(suffix_at))
PY
) || return 1
    winepath -u "$target" 2>/dev/null
}
check "the link's target, as Wine reads it, is the installed program" \
    "$(realpath -e "$(link_target "$link")" 2>&1)" "$(realpath "$installed/tamrelo.exe")"
check "the teacher's link's target, as Wine reads it, is the installed teacher's page" \
    "$(realpath -e "$(link_target "$teacher_link")" 2>&1)" "$(realpath "$installed/teacher.html")"
check "Programs and Features: the name" "$(reg_value "$uninstall_key" DisplayName)" "Тамрело"
check "Programs and Features: the version" "$(reg_value "$uninstall_key" DisplayVersion)" "$version"
check "Programs and Features: the uninstaller" "$(reg_value "$uninstall_key" UninstallString)" \
    '"C:\Program Files\Тамрело\uninstall.exe"'
check "Programs and Features: the icon" "$(reg_value "$uninstall_key" DisplayIcon)" \
    'C:\Program Files\Тамрело\tamrelo.exe,0'
check "Wine's own list of installed programs has it" \
    "$(wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -c '^Tamrelo|||')" 1
echo "install: $(($(date +%s) - started)) s, $(du -sk "$installed" | cut -f1) KiB in $(find "$installed" -type f | wc -l) files"

# The installed program on the virtual desktop, started from its Start-menu
# link as the Start menu does (start waits for the program and ends with its
# status). Wine starts and ends a program more slowly than Linux: more time for
# both. Wine names the window's class after the executable.
start_seconds=30 close_seconds=10 window_class='tamrelo\.exe'
cd "$installed" || exit 1
if ! start_program wine start /wait /unix "$link"; then
    check "the installed program opens its window" none "a window"
    cat "$work/stderr"
    exit 1
fi
info=$(xwininfo -id "$wid")
check "client area" "$(awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}' <<<"$info")" \
    "461x345"
check "caption after the web address" "$(caption "$wid" | LC_ALL=C.UTF-8 sed 's/^[^ ]* //')" "$title"
screenshot
[ -n "$keep_shot" ] && cp "$work/shot.png" "$keep_shot"
check_colours

# One relation by clicks; the message box is read through the clipboard (select
# all and copy work in the read-only box), as a pupil would copy it.
relate 0
settle
click 200 270
xdotool key --window "$wid" ctrl+a ctrl+c
echo_line=
for _ in $(seq 50); do
    echo_line=$(LC_ALL=C.UTF-8 xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
    [ -n "$echo_line" ] && break
    sleep 0.1
done
check "the relation is echoed in the message box" "$echo_line" "абитуриент : абсолвент"

# While the program runs, the silent uninstall says so with status 2, as the
# installer does, and removes nothing (a deployment tool must not report it done).
files_before=$(cd "$installed" && find . | sort | md5sum)
wine "$installed/uninstall.exe" /S
check "the silent uninstall while the program runs ends with status 2" "$?" 2
check "the silent uninstall while the program runs removes nothing" \
    "$(cd "$installed" && find . | sort | md5sum)" "$files_before"
check "the silent uninstall while the program runs leaves the entry in Programs and Features" \
    "$(wine reg query "HKLM\\$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r' |
        awk '$1 == "DisplayVersion" {print $3}')" "$version"

close_and_wait
check "closing ends the program with status 0" "$status" 0
cd "$work" || exit 1

started=$(date +%s)
wine "$installed/uninstall.exe" /S
check "the silent uninstall starts" "$?" 0
# The uninstaller runs from a copy in the temporary folder: wait for it.
wineserver --wait
check "the uninstall removes the program folder" "$([ -e "$installed" ] && echo left || echo removed)" removed
check "the uninstall removes the licences folder" \
    "$([ -e "$installed/licences" ] && echo left || echo removed)" removed
check "the uninstall removes the Start-menu link" "$([ -e "$link" ] && echo left || echo removed)" removed
check "the uninstall removes the teacher's Start-menu link" \
    "$([ -e "$teacher_link" ] && echo left || echo removed)" removed
check "the uninstall removes the entry in Programs and Features" \
    "$(reg_value "$uninstall_key" UninstallString)" absent
echo "uninstall: $(($(date +%s) - started)) s"

# Into a new folder (/D=): the installation makes the folders above it, and the
# uninstall removes them again once they are empty; a folder that was there
# before stays, empty or not.
mkdir -p "$prefix/drive_c/Школа"
for row in 'C:\Училище\Програми\Тамрело|Училище/Програми/Тамрело|Училище|removed' \
    'C:\Школа\Тамрело|Школа/Тамрело|Школа|left'; do
    IFS='|' read -r folder_win folder_unix top expected <<<"$row"
    wine "$setup" /S "/D=$folder_win"
    check "the silent install into $folder_win ends with status 0" "$?" 0
    wineserver --wait
    check "installs into $folder_win" \
        "$([ -f "$prefix/drive_c/$folder_unix/tamrelo.exe" ] && echo yes)" yes
    wine "$prefix/drive_c/$folder_unix/uninstall.exe" /S
    wineserver --wait
    check "the uninstall removes $folder_win" \
        "$([ -e "$prefix/drive_c/$folder_unix" ] && echo left || echo removed)" removed
    check "after the uninstall of $folder_win, C:\\$top is $expected" \
        "$([ -e "$prefix/drive_c/$top" ] && echo left || echo removed)" "$expected"
done
