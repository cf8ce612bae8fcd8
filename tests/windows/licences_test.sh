#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The licences that the Windows program folder (and so its zip and what the
# installer puts under Program Files) must carry: the licences folder holds its
# files, each the right text with CRLF line ends, the notice names every DLL and
# the Debian source packages, and every file the folder ships (exe, DLL) is
# covered by the licence files of its row in the table below. A DLL that no row
# names fails: a new DLL comes with its licence, or not at all.
#
#   licences_test.sh PROGRAM_FOLDER ZIP
set -uo pipefail

folder=$1 zip=$2
. "$(dirname "$0")/../lib/checks.sh"
dir=$folder/licences

# Each shipped file (a pattern, relative to the folder) and the licence files it needs.
table=(
    "tamrelo.exe                         GPL-3.0.txt"
    "Qt6*.dll                            LGPL-3.0.txt GPL-3.0.txt Qt-copyright.txt"
    "platforms/q*.dll                    LGPL-3.0.txt GPL-3.0.txt Qt-copyright.txt"
    "libgcc_s_*.dll                      GPL-3.0.txt GCC-exception-3.1.txt"
    "libstdc++-*.dll                     GPL-3.0.txt GCC-exception-3.1.txt"
    "libssp-*.dll                        GPL-3.0.txt GCC-exception-3.1.txt"
    "libwinpthread-*.dll                 winpthreads.txt"
)
# A phrase of each licence file that only the right text has.
declare -A phrase=(
    [README.txt]="Written offer"
    [GPL-3.0.txt]="GNU GENERAL PUBLIC LICENSE|Version 3, 29 June 2007"
    [LGPL-3.0.txt]="GNU LESSER GENERAL PUBLIC LICENSE|Version 3, 29 June 2007"
    [GCC-exception-3.1.txt]="GCC RUNTIME LIBRARY EXCEPTION|Version 3.1, 31 March 2009|No Weakening of GCC Copyleft"
    [winpthreads.txt]="Files: mingw-w64-libraries/winpthreads/*|Permission is hereby granted|Lockless Inc."
    [Qt-copyright.txt]="Upstream-Name: qtbase|The Qt Company|The FreeType Project LICENSE|Files: src/3rdparty/pcre2/src/*"
)

check "the licences folder holds its files" \
    "$(cd "$dir" 2>/dev/null && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')" \
    "$(printf '%s\n' "${!phrase[@]}" | sort | tr '\n' ' ')"

for file in "${!phrase[@]}"; do
    path=$dir/$file
    check "$file: CRLF line ends only" \
        "$([ -s "$path" ] && python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(d.count(b"\n") == d.count(b"\r\n") > 0)' "$path")" True
    IFS='|' read -ra phrases <<<"${phrase[$file]}"
    for text in "${phrases[@]}"; do
        check "$file has \"$text\"" "$({ tr -d '\r' <"$path"; } 2>/dev/null | grep -c -F -- "$text" | sed 's/^[1-9][0-9]*$/yes/')" yes
    done
done

# Every exe and DLL: its row, each of the row's files present, and named in the notice.
uncovered= missing= unnamed=
while read -r shipped; do
    row=
    for entry in "${table[@]}"; do
        read -r pattern files <<<"$entry"
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        if [[ $shipped == $pattern ]]; then
            row=$files
            break
        fi
    done
    [ -n "$row" ] || uncovered+="$shipped "
    for file in $row; do
        [ -s "$dir/$file" ] || missing+="$shipped: $file "
    done
    { tr -d '\r' <"$dir/README.txt"; } 2>/dev/null | grep -q -F -- "${shipped//\//\\}" || unnamed+="$shipped "
done < <(cd "$folder" && find . -name '*.exe' -o -name '*.dll' | sed 's|^\./||' | sort)
check "every shipped exe and DLL has a row in the table of licences" "$uncovered" ""
check "every shipped exe and DLL has its licence files" "$missing" ""
check "the notice names every shipped exe and DLL" "$unnamed" ""
for text in "source package qt6-base 6.4.2+dfsg" "source packages gcc-mingw-w64 " \
    "source package mingw-w64 " "source archive tamrelo-" "snapshot.debian.org/package/qt6-base/"; do
    check "the notice says where the source is: \"$text\"" \
        "$({ tr -d '\r' <"$dir/README.txt"; } 2>/dev/null | grep -c -F -- "$text" | sed 's/^[1-9][0-9]*$/yes/')" yes
done

# The zip holds the folder as it is, licences included.
check "the zip holds every file of the program folder" \
    "$(python3 -c 'import sys, zipfile; print(" ".join(sorted(n.split("/", 1)[1] for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$zip")" \
    "$(cd "$folder" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ' | sed 's/ $//')"
echo "licences: $(du -sk "$dir" | cut -f1) KiB in $(find "$dir" -type f | wc -l) files"
