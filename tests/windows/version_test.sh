#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# One version for every file, on Windows: the next version's build (made by
# other_version_build.sh) names its folder, zip and installer after it, and
# nothing in them names this tree's version: not the program's version
# resource, not the licences, not the installer's own resource and texts.
# What the installer installs is checked after installing (upgrade_test.sh).
#
#   version_test.sh OTHER_VERSION_DIR OLD_VERSION
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/checks.sh"

other=$1 old=$2
new=$(cat "$other/version")
build=$other/build
name=tamrelo-$new-windows-x86_64
check "the folder, the zip and the installer are named after $new" \
    "$(cd "$build" && ls -d "$name" "$name.zip" "tamrelo-$new-setup.exe" 2>&1 | sort | tr '\n' ' ')" \
    "tamrelo-$new-setup.exe $name $name.zip "
check "nothing the build made is named after $old" "$(cd "$build" && find . -maxdepth 1 -name "*$old*")" ""

mkdir -p "$work/zip"
check_command "the zip unpacks" python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$build/$name.zip" "$work/zip"
check "the zip holds the folder $name and nothing beside it" "$(ls "$work/zip")" "$name"
check "the zip holds the folder's files" \
    "$(diff -r "$build/$name" "$work/zip/$name" >/dev/null && echo same)" same
check "no file of the folder, the zip or the installer names $old" \
    "$(cd "$build" && "$here/../lib/names-version" "$old" "$name" "$work/zip" "tamrelo-$new-setup.exe")" ""
check "the program's version resource, the licences and the installer name $new" \
    "$(cd "$build" && "$here/../lib/names-version" "$new" "$name/tamrelo.exe" "$name/licences/README.txt" \
        "tamrelo-$new-setup.exe" | tr '\n' ' ')" "$name/tamrelo.exe $name/licences/README.txt tamrelo-$new-setup.exe "
