# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shared by the UI Automation tests under Wine (uia_test.sh, uia_hostile_test.sh,
# uia_places_test.sh):
# a fresh Wine prefix whose uiautomationcore.dll is the recording stand-in
# (uia_recorder.cpp), with Wine's own copy beside it under another name, and the
# stand-in's log. Source it after tests/lib/desktop.sh, with WINEPREFIX set;
# sets log (the log's Linux path) and exports what the program needs to load the
# stand-in and write to the log.
#
#   uia_prefix PREFIX RECORDER.dll

uia_prefix() {
    local prefix=$1 recorder=$2 system32 wine_copy= dir
    rm -rf "$prefix" "$prefix.lock"
    check_command "a fresh Wine prefix" "$here/make-prefix" "$prefix"

    # The stand-in takes the system's DLL's place; Wine's own copy (a DLL like any
    # other, in Wine's library folder) goes beside it under another name.
    system32=$prefix/drive_c/windows/system32
    for dir in /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows \
        /usr/lib64/wine/x86_64-windows; do
        [ -f "$dir/uiautomationcore.dll" ] && wine_copy=$dir/uiautomationcore.dll && break
    done
    check "Wine's own uiautomationcore.dll is there to pass calls on to" "$([ -n "$wine_copy" ] && echo yes)" yes
    cp "$wine_copy" "$system32/uiautomationcore_wine.dll"
    # Wine loads a file marked as one of its builtin DLLs (the words "Wine builtin
    # DLL" after the DOS header) by the file's name only; unmarked, the renamed copy
    # loads as the plain DLL that it is.
    head -c 16 /dev/zero | dd of="$system32/uiautomationcore_wine.dll" bs=1 seek=64 conv=notrunc status=none
    cp "$recorder" "$system32/uiautomationcore.dll"
    export WINEDLLOVERRIDES="uiautomationcore,uiautomationcore_wine=n;winemenubuilder.exe=d"
    log=$work/uia.log
    : >"$log"
    export TAMRELO_UIA_LOG="Z:${log//\//\\}"
}

# The log's records of one kind (the first field), without it.
records() { awk -F '\t' -v kind="$1" '$1 == kind { sub(/^[^\t]*\t/, ""); print }' "$log"; }
