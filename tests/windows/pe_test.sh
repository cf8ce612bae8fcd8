#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows program's PE headers and resources: address-space layout
# randomisation with 64-bit entropy and DEP for the exe and every DLL it ships, a
# GUI program (no console window), the
# icon and the version information compiled in, and no import of a DLL that the
# program folder lacks.
#
#   pe_test.sh PROGRAM_FOLDER ICON.ico VERSION
set -uo pipefail

folder=$1 icon=$2 version=$3
. "$(dirname "$0")/../lib/checks.sh"
exe=$folder/tamrelo.exe

# The flags of the PE header's DllCharacteristics, one per line.
characteristics() {
    x86_64-w64-mingw32-objdump -p "$1" |
        awk '/^DllCharacteristics/ {on = 1; next} on && /^\t\t\t\t\t[A-Z_]+$/ {print $1; next} {on = 0}'
}
# The program and every DLL that the folder ships (Qt's and the compiler's too).
while read -r file; do
    flags=$(characteristics "$folder/$file" | sort | tr '\n' ' ')
    check "$file: ASLR with 64-bit entropy and DEP" "$flags" "DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT "
done < <(cd "$folder" && find . -name '*.exe' -o -name '*.dll' | sed 's|^\./||' | sort)

header=$(x86_64-w64-mingw32-objdump -p "$exe")
check "image relocations kept (ASLR can move it)" \
    "$(grep -c '^Characteristics.*relocations stripped' <<<"$header" | sed 's/^0$/no/')" no
check "Windows GUI subsystem" "$(awk '/^Subsystem/ {print $2}' <<<"$header")" 00000002

# Every image of the icon file and the Bulgarian version strings are in the exe.
check_command "icon and version information in the resources" python3 - "$exe" "$icon" "$version" <<'PY'
import struct, sys
exe = open(sys.argv[1], 'rb').read()
ico = open(sys.argv[2], 'rb').read()
version = sys.argv[3]
count = struct.unpack_from('<HHH', ico)[2]
for i in range(count):
    w, h, _, _, _, _, size, offset = struct.unpack_from('<BBBBHHII', ico, 6 + 16 * i)
    image = ico[offset:offset + size]
    # Resource icons are stored as in the .ico file (BMP header or PNG).
    assert image in exe, f'icon image {i} ({w or 256} px) missing'
for text in ['VS_VERSION_INFO', 'Тамрело: синоними на български', version, 'tamrelo.exe']:
    assert text.encode('utf-16-le') in exe, f'version string {text!r} missing'
PY

# Imports: each DLL is in the folder or is a DLL of Windows itself.
missing=
for file in "$exe" "$folder"/*.dll "$folder"/platforms/*.dll; do
    while read -r dll; do
        [ -e "$folder/$dll" ] && continue
        case ${dll,,} in
        kernel32.dll | user32.dll | gdi32.dll | shell32.dll | ole32.dll | oleaut32.dll | advapi32.dll | \
            msvcrt.dll | ws2_32.dll | comdlg32.dll | imm32.dll | winmm.dll | uxtheme.dll | dwmapi.dll | \
            shlwapi.dll | version.dll | netapi32.dll | userenv.dll | mpr.dll | uuid.dll | winspool.drv | \
            setupapi.dll | wtsapi32.dll | d3d9.dll | dxgi.dll | d3d11.dll | shcore.dll | authz.dll | \
            api-ms-win-*) ;;
        *) missing+="$(basename "$file"): $dll " ;;
        esac
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
check "every imported DLL is in the folder or part of Windows" "$missing" ""
echo "$header" | sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p'
