# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shared by the UI Automation tests under Wine (uia_test.sh, uia_hostile_test.sh,
# uia_places_test.sh, uia_focus_test.sh):
# a fresh Wine prefix whose uiautomationcore.dll is the recording stand-in
# (uia_recorder.cpp), with Wine's own copy beside it under another name, and the
# stand-in's log; the program started in it, and a client's request. Source it
# after tests/lib/desktop.sh; uia_session sets log (the log's Linux path) and
# exports what the program needs to load the stand-in and write to the log.
#
#   uia_session PREFIX RECORDER.dll
#   uia_start PROGRAM_FOLDER
#   request     (with client set to the client's .exe)

# The test's environment and its prefix.
uia_session() { # PREFIX RECORDER.dll
    export WINEPREFIX=$1 WINEDEBUG=-all
    # Window titles and arguments pass between Wine and Linux in the caller's
    # character set: UTF-8, whatever the caller's locale is (as a Windows machine).
    export LC_ALL=C.UTF-8
    # Ends every Wine process of this prefix (and only of it) when the test ends.
    trap 'wineserver -k 2>/dev/null; finish; exit $?' EXIT
    uia_prefix "$1" "$2"
}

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

# Starts the program of PROGRAM_FOLDER there, or ends the test.
uia_start() { # PROGRAM_FOLDER
    start_seconds=30 close_seconds=10 window_class='tamrelo\.exe'
    cd "$1" || exit 1
    if ! start_program wine "$1/tamrelo.exe"; then
        check "the program opens its window" none "a window"
        cat "$work/stderr"
        exit 1
    fi
}

# A UI Automation client's first request (WM_GETOBJECT for the root element);
# the stand-in writes down what it is asked for.
request() { wine "$client" "$title" </dev/null >"$work/client.out" 2>&1; }

# The log's records of one kind (the first field), without it.
records() { awk -F '\t' -v kind="$1" '$1 == kind { sub(/^[^\t]*\t/, ""); print }' "$log"; }
