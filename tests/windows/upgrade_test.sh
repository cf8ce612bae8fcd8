#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The installer over an earlier installation, in a fresh Wine prefix on a
# virtual desktop (runs inside scripts/with-display):
# - the version before (this build's program folder with one file more, which
#   the next version no longer ships) installs silently;
# - while it runs, the next version's installer copies nothing: silently it
#   ends with status 2; with its wizard it first asks in Bulgarian to close the
#   program, Cancel ends it with status 2, and Retry after closing goes on to
#   the wizard, whose licence page has the installer's own heading;
# - the upgrade then leaves exactly the next version's files (the old one's
#   extra file gone, none naming the old version) and one entry in "Programs
#   and Features", with the Bulgarian publisher; so does installing the same
#   version once more.
#
#   upgrade_test.sh OLD_FOLDER OLD_VERSION OTHER_VERSION_DIR ICON PREFIX WINDOW_TEXTS.exe
set -uo pipefail

old_folder=$1 old=$2 other=$3 icon=$4 prefix=$5 window_texts=$6
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/desktop.sh"
new=$(cat "$other/version")
new_setup=$other/build/tamrelo-$new-setup.exe
new_folder=$other/build/tamrelo-$new-windows-x86_64

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
# Wine runs in UTF-8 whatever the caller's locale (see installer_test.sh).
export LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null; finish; exit $?' EXIT

# The version before: this build's folder and a file that only it ships.
old_setup=$work/old/tamrelo-$old-setup.exe
mkdir -p "$work/old"
cp -r "$old_folder" "$work/old/folder"
echo "a file that only $old installs" >"$work/old/folder/platforms/obsolete.txt"
check_command "the installer of $old with a file of its own is made" \
    "$here/../../packaging/windows/make-installer" "$work/old/folder" "$old" "$icon" "$old_setup"

rm -rf "$prefix" "$prefix.lock"
check_command "a fresh Wine prefix" "$here/make-prefix" "$prefix"

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tamrelo'
installed="$prefix/drive_c/Program Files/Тамрело"
link="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Тамрело.lnk"

# The machine-wide registry as Wine saved it (after `wineserver --wait`):
# `registry NAME` is the value NAME of the entry, or "absent"; `registry
# --entries` names every entry of "Programs and Features" called Тамрело, and
# `registry --naming VERSION` every value of the entry that holds VERSION.
registry() {
    python3 - "$prefix/system.reg" "$uninstall_key" "$@" <<'PY'
import re, sys
path, key, what = sys.argv[1:4]
uninstall = key.rsplit('\\', 1)[0]
sections, current = {}, None
for line in open(path, encoding='utf-8', errors='replace'):
    line = line.rstrip('\n')
    if line.startswith('['):
        current = sections.setdefault(line[1:].split(']')[0].replace('\\\\', '\\'), {})
    elif current is not None and line.startswith('"') and '"=' in line:
        name, value = line[1:].split('"=', 1)
        if value.startswith('"'):
            value = re.sub(r'\\x([0-9a-fA-F]{1,4})', lambda m: chr(int(m.group(1), 16)), value[1:-1])
            value = value.replace('\\"', '"').replace('\\\\', '\\')
        current[name] = value
entry = sections.get(key, {})
if what == '--entries':
    print(' '.join(sorted(k.rsplit('\\', 1)[1] for k, v in sections.items()
                          if k.startswith(uninstall + '\\') and v.get('DisplayName') == 'Тамрело')))
elif what == '--naming':
    print(' '.join(sorted(n for n, v in entry.items() if sys.argv[4] in v)))
else:
    print(entry.get(what, 'absent'))
PY
}
# Every file and its checksum under the installed folder.
snapshot() { (cd "$installed" 2>/dev/null && find . -type f -exec md5sum {} + | sort -k 2); }
# The texts of Wine's visible windows (window_texts), waiting up to 30 s for
# one that holds TEXT. Buttons are pressed through window_texts too, not with
# keys sent from X11, which Wine may take for a key held down.
texts_with() { # TEXT
    local texts
    for _ in $(seq 60); do
        texts=$(wine "$window_texts" 2>/dev/null)
        grep -qF -- "$1" <<<"$texts" && break
        sleep 0.5
    done
    printf '%s\n' "$texts"
}

# The status of the installer started into setup_pid, waiting up to 60 s; 124
# when it is still running then (it is ended), as when it shows no question.
wait_setup() {
    for _ in $(seq 600); do
        kill -0 "$setup_pid" 2>/dev/null || { wait "$setup_pid"; return; }
        sleep 0.1
    done
    kill "$setup_pid" 2>/dev/null
    return 124
}

# --- the version before -----------------------------------------------------
timeout 120 wine "$old_setup" /S
check "$old installs silently" "$?" 0
wineserver --wait
check "$old installs its own extra file" "$([ -f "$installed/platforms/obsolete.txt" ] && echo yes)" yes
check "Programs and Features: $old" "$(registry DisplayVersion)" "$old"

# --- over the running program -----------------------------------------------
start_seconds=30 close_seconds=10 window_class='tamrelo\.exe'
cd "$installed" || exit 1
if ! start_program wine 'C:\Program Files\Тамрело\tamrelo.exe'; then
    check "the installed program opens its window" none "a window"
    exit 1
fi
cd "$work" || exit 1
before=$(snapshot)

# (No `wineserver --wait` while the program runs: it would wait for the
# program. The registry is read through Wine instead.) An installer that tried
# to replace the running program's files would stop at NSIS's own error box,
# even silently: a time limit makes that a failure instead of a hang.
timeout 120 wine "$new_setup" /S
check "silently over the running program, $new ends with status 2" "$?" 2
check "silently over the running program, $new copies nothing" "$(snapshot)" "$before"
check "silently over the running program, the entry stays $old" \
    "$(wine reg query "HKLM\\$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r' |
        awk '$1 == "DisplayVersion" {print $3}')" "$old"

prompt='Тамрело работи в момента и файловете му не могат\nда бъдат заменени или премахнати.\n\nЗатворете прозореца на Тамрело и опитайте отново.'
wine "$new_setup" 2>/dev/null &
setup_pid=$!
texts=$(texts_with 'Тамрело работи в момента')
check "with the wizard over the running program, $new asks in Bulgarian to close it" \
    "$(grep -cxF -- "  Static	$prompt" <<<"$texts")" 1
check "the question offers retry and cancel" \
    "$(grep -c $'^  Button\t' <<<"$texts") $(grep -ciE $'^  Button\t&?(retry|cancel)$' <<<"$texts")" "2 2"
check_command "the question's Cancel is pressed" wine "$window_texts" --press "Инсталиране на Тамрело" 2
wait_setup
check "Cancel ends $new's installer with status 2" "$?" 2
check "Cancel copies nothing" "$(snapshot)" "$before"

wine "$new_setup" 2>/dev/null &
setup_pid=$!
texts_with 'Тамрело работи в момента' >/dev/null
close_and_wait
check "the program closes" "$status" 0
check_command "the question's Retry is pressed" wine "$window_texts" --press "Инсталиране на Тамрело" 4
texts=$(texts_with 'Добре дошли')
check "Retry once the program is closed goes on to the wizard's first page" \
    "$(grep -c 'Тамрело работи в момента' <<<"$texts") $(grep -c $'^  Static\tДобре дошли' <<<"$texts")" "0 1"
check_command "the wizard's Next is pressed" wine "$window_texts" --press "Инсталиране на Тамрело" 1
texts=$(texts_with 'Лиценз')
heading="$(grep -cxF $'  Static\tЛиценз' <<<"$texts") $(grep -cxF \
    $'  Static\tМоля, запознайте се с лиценза на Тамрело, преди да продължите.' <<<"$texts")"
check "the licence page's heading is the installer's own" "$heading" "1 1"
[ "$heading" = "1 1" ] || printf '%s\n' "$texts" | sed 's/^/  | /'
check "no text of the licence page is NSIS's own Bulgarian one" "$(grep -c 'Моля запознайте се' <<<"$texts")" 0
wineserver -k 2>/dev/null
wait "$setup_pid" 2>/dev/null
check "the wizard left alone copies nothing" "$(snapshot)" "$before"

# --- the upgrade and the same version again ---------------------------------
expected_files=$( (cd "$new_folder" && find . -type f; echo ./uninstall.exe; echo ./uninstall-files.exe) |
    sort | tr '\n' ' ')
for round in "upgrade from $old" "second installation of $new"; do
    timeout 120 wine "$new_setup" /S
    check "$round: ends with status 0" "$?" 0
    wineserver --wait
    check "$round: exactly the files of $new and the uninstaller" \
        "$(cd "$installed" 2>/dev/null && find . -type f | sort | tr '\n' ' ')" "$expected_files"
    check "$round: every file as $new ships it" \
        "$(cd "$new_folder" && find . -type f | while read -r file; do
            cmp -s "$file" "$installed/$file" || echo "$file"; done)" ""
    check "$round: no installed file names $old" "$("$here/../lib/names-version" "$old" "$installed")" ""
    check "$round: one entry in Programs and Features" "$(registry --entries)" Tamrelo
    check "$round: Wine's list of installed programs has one" \
        "$(wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -c '^Tamrelo|||')" 1
    check "$round: the entry's version" "$(registry DisplayVersion)" "$new"
    check "$round: no value of the entry names $old" "$(registry --naming "$old")" ""
    check "$round: the publisher in Bulgarian" "$(registry Publisher)" "Разработчиците на Тамрело"
    check "$round: the Start-menu link" "$([ -f "$link" ] && echo yes)" yes
done
