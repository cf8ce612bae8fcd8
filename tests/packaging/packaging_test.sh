#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What a school gets: the files `cmake --install` puts under a prefix, the desktop
# entry and the AppStream metainfo as the validators see them, the icons, and the
# Debian package that CPack builds from the same rules: its contents, its
# dependencies, what lintian says of it, its installation by dpkg, and the
# program it installs starting on a desktop and closing.
# Needs no root. Runs inside scripts/with-display.
#
#   packaging_test.sh BUILD_DIR
set -uo pipefail
export LC_ALL=C.UTF-8
. "$(dirname "$0")/../lib/desktop.sh"

build=$1
app_id=bg.tamrelo.Tamrelo


# The files every installation and the package must hold, relative to the prefix.
expected_files=$(sort <<EOF
bin/tamrelo
share/applications/$app_id.desktop
share/doc/tamrelo/changelog.gz
share/doc/tamrelo/copyright
share/doc/tamrelo/teacher.html
share/doc-base/tamrelo
share/icons/hicolor/32x32/apps/$app_id.png
share/icons/hicolor/scalable/apps/$app_id.svg
share/man/bg/man1/tamrelo.1.gz
share/man/man1/tamrelo.1.gz
share/metainfo/$app_id.metainfo.xml
EOF
)
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

# --- cmake --install ---------------------------------------------------------
prefix=$work/prefix
check_command "cmake --install succeeds into a fresh prefix" cmake --install "$build" --prefix "$prefix"
check "cmake --install puts exactly the program, desktop entry, metainfo, two icons, documents and manual pages" \
    "$(cd "$prefix" 2>/dev/null && find . -type f -o -type l | sed 's|^\./||' | sort | tr '\n' ' ')" \
    "$(tr '\n' ' ' <<<"$expected_files")"
check "the installed program is executable" "$([ -x "$prefix/bin/tamrelo" ] && echo yes)" yes

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

entry() { # KEY: the value of KEY in the [Desktop Entry] group of the installed file
    awk -F= -v key="$1" '/^\[/ {group = $0} group == "[Desktop Entry]" && $1 == key {print substr($0, length(key) + 2); exit}' "$desktop"
}

# --- desktop entry -----------------------------------------------------------
check_command "desktop-file-validate accepts the installed desktop entry" desktop-file-validate "$desktop"
while IFS='|' read -r key value; do
    check "desktop entry: $key is '$value'" "$(entry "$key")" "$value"
done <<EOF
Type|Application
Name|Tamrelo
Name[bg]|Тамрело
Exec|tamrelo
Icon|$app_id
Terminal|false
StartupWMClass|tamrelo
Categories|Education;Languages;
EOF
# The untranslated keys are the C locale's, in English; Bulgarian is a translation.
for key in GenericName Comment; do
    check "desktop entry: $key is in English" "$(entry "$key" | grep -cP '^[A-Z][\x20-\x7e]*$')" 1
    check "desktop entry: $key[bg] is in Cyrillic" "$(entry "$key[bg]" | grep -cP '^\p{Cyrillic}')" 1
done
check "desktop entry: Keywords[bg] are in Cyrillic" "$(entry 'Keywords[bg]' | grep -cP '^\p{Cyrillic}')" 1
# Found as the desktop's search finds programs: GLib's own search (GNOME's and
# its other users') over the installed entry, in the row's language.
# LANGUAGE|QUERY
while IFS='|' read -r language query; do
    found=$(env -i PATH=/usr/bin:/bin HOME="$work/search-home" XDG_DATA_HOME="$work/search-home/data" \
        XDG_DATA_DIRS="$prefix/share" LANGUAGE="$language" LC_ALL=C.UTF-8 /usr/bin/python3 -c '
import sys, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
print(" ".join(app for group in Gio.DesktopAppInfo.search(sys.argv[1]) for app in group))' "$query")
    check "desktop entry: searching '$query' on a desktop in '$language' finds it" "$found" "$app_id.desktop"
done <<'TABLE'
C|synonyms
C|vocabulary
en_GB|Bulgarian
C|Tamrelo
C|синоними
bg|синоними
bg|Тамрело
bg|БЕЛ
TABLE
check "desktop entry: Exec names the installed program" "$([ -x "$prefix/bin/$(entry Exec)" ] && echo yes)" yes
# The action "Ключ за учителя" (the menu of the program's icon) opens the
# teacher's page that the package installs, with the desktop's browser.
action() { # KEY: the value of KEY in the teacher's action
    awk -F= -v key="$1" '/^\[/ {group = $0} group == "[Desktop Action teacher-key]" && $1 == key {print substr($0, length(key) + 2); exit}' "$desktop"
}
check "desktop entry: the one action is the teacher's key" "$(entry Actions)" "teacher-key;"
check "desktop entry: the action's Name[bg] is 'Ключ за учителя'" "$(action 'Name[bg]')" "Ключ за учителя"
check "desktop entry: the action's Name is in English" "$(action Name | grep -cP '^[A-Z][\x20-\x7e]*$')" 1
check "desktop entry: the action opens the installed teacher's page with xdg-open" \
    "$(action Exec)" "xdg-open /usr/share/doc/tamrelo/teacher.html"

# --- AppStream metainfo ------------------------------------------------------
check_command "appstreamcli validate accepts the installed metainfo" appstreamcli validate --no-net "$metainfo"
# Pedantic: no error and no warning (what remains are remarks: the capital
# letter of the application id, and the capital first letters of Cyrillic text,
# which AppStream does not recognise as capitals).
check "appstreamcli validate --pedantic gives no error and no warning" \
    "$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1 | grep -E '^[EW]:')" ""
check_command "appstreamcli validate-tree accepts the installed tree" appstreamcli validate-tree --no-net "$prefix"

# One element's text by a path of element names; with "@attr" at the end, the
# attribute instead; "xml:lang" names the language attribute. Debian's own python3: the one that has the standard library
# as the package ships it.
xml() {
    /usr/bin/python3 - "$metainfo" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
path, at, attribute = sys.argv[2].rpartition("@")
if not at or "]" in attribute:  # an "@" inside a [predicate] only
    path, attribute = sys.argv[2], ""
path = path.replace("xml:lang", "{http://www.w3.org/XML/1998/namespace}lang")
node = root if path in ("", ".") else root.find(path)
if node is not None:
    print(node.get(attribute, "") if attribute else (node.text or "").strip())
PY
}
while IFS='|' read -r path value; do
    check "metainfo: $path is '$value'" "$(xml "$path")" "$value"
done <<EOF
.@type|desktop-application
id|$app_id
name|Tamrelo
name[@xml:lang='bg']|Тамрело
launchable|$app_id.desktop
launchable@type|desktop-id
provides/binary|tamrelo
content_rating@type|oars-1.1
metadata_license|CC0-1.0
project_license|GPL-3.0-or-later
url[@type='homepage']|$(cache TAMRELO_WEB_ADDRESS)
developer@id|$(cache TAMRELO_WEB_ADDRESS | sed -E 's|^[a-z]+://([^/:]+).*|\1|' | tr . '\n' | tac | paste -sd .)
screenshots/screenshot@type|default
screenshots/screenshot/image|$(cache TAMRELO_SCREENSHOT_URL)
branding/color[@scheme_preference='light']|#c0c0ff
EOF
check "metainfo: the developer has a name" "$(xml developer/name | tr -d '\n' | grep -c .)" 1
check "metainfo: the release has a description" "$(xml releases/release/description/p | tr -d '\n' | grep -c .)" 1
check "metainfo: the summary is in English" "$(xml summary | grep -cP '^[A-Z][\x20-\x7e]*$')" 1
check "metainfo: the summary in Bulgarian is in Cyrillic" \
    "$(xml "summary[@xml:lang='bg']" | grep -cP '^\p{Cyrillic}')" 1
check "metainfo: the keywords hold 'synonyms' and, in Bulgarian, 'синоними'" \
    "$(xml "keywords/keyword[.='synonyms']") $(xml "keywords/keyword[@xml:lang='bg'][.='синоними']")" \
    "synonyms синоними"
check "metainfo: the launchable desktop entry is installed" "$([ -f "$prefix/share/applications/$(xml launchable)" ] && echo yes)" yes
check "metainfo: the binary it provides is installed" "$([ -x "$prefix/bin/$(xml provides/binary)" ] && echo yes)" yes
check "metainfo: the version is the project's" "$(xml releases/release@version)" \
    "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"

# --- documents and manual pages --------------------------------------------
doc=$prefix/share/doc/tamrelo
check "the copyright file is in the machine-readable format" \
    "$(head -n 1 "$doc/copyright")" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
check "the copyright file licenses the program under GPL-3.0-or-later" \
    "$(awk '/^Files: \*$/ {f = 1} f && /^License:/ {print $2; exit}' "$doc/copyright")" GPL-3.0-or-later
check "the changelog's latest entry is the project's version" \
    "$(zcat "$doc/changelog.gz" | head -n 1 | sed -n 's/^tamrelo (\([^)]*\)).*/\1/p')" "$(cache CMAKE_PROJECT_VERSION)"
# The teacher's page: one HTML file of its own (nothing it loads or links
# outside itself), in Bulgarian, with the answer key and a print stylesheet for
# A4 (that the key prints on one page is docs.teacher_print's).
teacher=$doc/teacher.html
check "the teacher's page is HTML in Bulgarian" "$(grep -c '^<html lang="bg">$' "$teacher")" 1
check "the teacher's page holds the answer key" \
    "$(grep -c '<tr><td>абитуриент</td><td>абсолвент, зрелостник</td><td class="number">2</td></tr>' "$teacher")" 1
check "the teacher's page prints on A4" "$(grep -c '@page { size: A4;' "$teacher")" 1
check "the teacher's page loads and links nothing outside itself" \
    "$(grep -oE '(src|href)="[^#"][^"]*"' "$teacher" | tr '\n' ' ')" ""
for page in man/man1 man/bg/man1; do
    check_command "man renders $page/tamrelo.1 without a warning" \
        bash -c "! man --warnings -E UTF-8 -l '$prefix/share/$page/tamrelo.1.gz' 2>&1 >/dev/null | grep ."
    check "$page/tamrelo.1 has a NAME line for whatis" \
        "$(lexgrog "$prefix/share/$page/tamrelo.1.gz" 2>/dev/null | grep -c 'tamrelo - ')" 1
done

# --- icons -------------------------------------------------------------------
png=$prefix/share/icons/hicolor/32x32/apps/$app_id.png
svg=$prefix/share/icons/hicolor/scalable/apps/$app_id.svg
# identify's word for an alpha channel is its version's ("True" in ImageMagick 6,
# "Blend" in 7): the one it gives a PNG that surely has one.
convert -size 1x1 xc:none "PNG32:$work/alpha.png"
alpha=$(identify -format '%A' "$work/alpha.png" 2>&1)
check "identify sees an alpha channel in a transparent PNG" "$(grep -cxE 'True|Blend' <<<"$alpha")" 1
check "the 32 × 32 icon is a 32 × 32 PNG with an alpha channel" \
    "$(identify -format '%m %wx%h %A' "$png" 2>&1)" "PNG 32x32 $alpha"
check "the 32 × 32 icon has transparent and opaque pixels" \
    "$(convert "$png" -alpha extract -format '%[fx:minima.r==0 && maxima.r==1]' info: 2>&1)" 1
check "the scalable icon is SVG" "$(file -b --mime-type "$svg")" image/svg+xml
# Rendered large, a drawn icon has both transparent and opaque pixels and more
# than a handful of colours.
rsvg-convert --width 256 --height 256 --output "$work/icon-256.png" "$svg"
check "the scalable icon renders at 256 × 256" "$(identify -format '%wx%h' "$work/icon-256.png" 2>&1)" 256x256
check "the scalable icon renders with transparent and opaque pixels" \
    "$(convert "$work/icon-256.png" -alpha extract -format '%[fx:minima.r==0 && maxima.r==1]' info: 2>&1)" 1
check "the scalable icon renders with more than four colours" \
    "$([ "$(convert "$work/icon-256.png" -format '%k' info: 2>/dev/null || echo 0)" -gt 4 ] && echo yes)" yes

# --- Debian package ----------------------------------------------------------
check_command "cpack builds the Debian package" cpack --config "$build/CPackConfig.cmake" -B "$work/package"
deb=$(find "$work/package" -maxdepth 1 -name '*.deb' | head -n 1)
check "cpack writes one .deb named tamrelo_VERSION_ARCH" \
    "$(basename "${deb:-none}" | grep -cE '^tamrelo_[0-9.]+_[a-z0-9]+\.deb$')" 1
[ -n "$deb" ] || exit 1

# lintian, Debian's own checker, as Debian's archive would run it: any error or
# warning fails (there are no overrides). Its remarks of lower rank are shown.
lintian_output=$(lintian --fail-on error,warning --display-info "$deb" 2>&1)
lintian_status=$?
check "lintian finds no error and no warning in the package" "$lintian_status" 0
printf '%s\n' "$lintian_output" | grep -v 'running with root privileges' | sed 's/^/  lintian: /'
check "the package's description is not its synopsis repeated" \
    "$(dpkg-deb -f "$deb" Description | sed -n 2p | grep -cF "$(dpkg-deb -f "$deb" Description | head -n 1)")" 0
check "the packaged program is stripped" "$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/bin/tamrelo | file -b - | grep -c ', stripped')" 1

check "the package's files are those of cmake --install, under /usr" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort | tr '\n' ' ')" \
    "$(tr '\n' ' ' <<<"$expected_files")"
check "the packaged program is executable" \
    "$(dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/tamrelo" {print substr($1, 4, 1)}')" x
while IFS='|' read -r field value; do
    check "package control: $field is '$value'" "$(dpkg-deb -f "$deb" "$field")" "$value"
done <<EOF
Package|tamrelo
Section|education
Architecture|$(dpkg --print-architecture)
EOF
check "the package recommends xdg-utils, which opens the teacher's page" \
    "$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | grep -cE '^ *xdg-utils$')" 1
depends=$(dpkg-deb -f "$deb" Depends)
# The libraries' packages as this release names them (Debian 13's
# libqt6core6t64, Debian 12's libqt6core6): the package that holds the library
# the built program loads.
library_package() {
    local path
    path=$(ldd "$build/ui/tamrelo" | awk -v lib="$1" '$1 == lib {print $3}')
    [ -n "$path" ] || { echo "(no $1 loaded)"; return; }
    dpkg-query -S "$(realpath "$path")" 2>/dev/null | sed -n '1s/[:,].*//p' | grep . ||
        dpkg-query -S "*/$1" 2>/dev/null | sed -n '1s/[:,].*//p' | grep . || echo "(no package has $1)"
}
for package in $(library_package libQt6Widgets.so.6) $(library_package libQt6Gui.so.6) \
    $(library_package libQt6Core.so.6) $(library_package libfontconfig.so.1) qt6-qpa-plugins; do
    check "the package depends on $package" "$(tr ',' '\n' <<<"$depends" | grep -cE "^ *$package( |$)")" 1
done

# Every dependency is a Debian package that this machine has in a version that
# satisfies it: the package installs here without anything else.
unmet=()
while read -r dependency; do
    [ -n "$dependency" ] || continue
    name=${dependency%% *}
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$name" 2>/dev/null)
    version=${installed#installed }
    if [ "${installed%% *}" != installed ]; then
        unmet+=("$dependency")
    elif [[ $dependency =~ \(([<>=]+)\ ([^\)]+)\) ]]; then
        case ${BASH_REMATCH[1]} in
        '>=') op=ge ;; '<=') op=le ;; '>>') op=gt ;; '<<') op=lt ;; *) op=eq ;;
        esac
        dpkg --compare-versions "$version" "$op" "${BASH_REMATCH[2]}" || unmet+=("$dependency")
    fi
done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//')
check "every dependency of the package is met on this Debian" "${unmet[*]:-}" ""

# dpkg installs the package, without root, into an empty system tree of its own
# (whose empty database cannot hold the dependencies: they were checked above).
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
check_command "dpkg installs the package" dpkg --root="$root" --log=/dev/null --force-not-root \
    --force-depends --force-script-chrootless --install "$deb"
check "dpkg records the package as installed" \
    "$(dpkg-query --root="$root" -W -f='${db:Status-Abbrev}' tamrelo 2>&1 | tr -d ' ')" ii
check "dpkg lists the same files as installed" \
    "$(dpkg-query --root="$root" -L tamrelo 2>/dev/null | sed -n 's|^/usr/||p' | while read -r f; do
        [ -d "$root/usr/$f" ] || echo "$f"; done | sort | tr '\n' ' ')" \
    "$(tr '\n' ' ' <<<"$expected_files")"

# The installed program finds all its libraries and opens its window.
program=$root/usr/bin/tamrelo
check "the installed program finds every library it links" "$(ldd "$program" 2>&1 | grep -c 'not found')" 0
start_program "$program"
check "the installed program opens its window" "$([ -n "$wid" ] && echo yes)" yes
check "the window's caption ends in the program's title" \
    "$(caption "${wid:-0}" | LC_ALL=C.UTF-8 sed 's/^[^ ]* //')" "$title"
# On X11 a dock or a shell ties the window to its menu entry by the window's class.
check "the window's class is the desktop entry's StartupWMClass" \
    "$(xprop -id "${wid:-0}" WM_CLASS 2>/dev/null | sed -n 's/.*, "\(.*\)"$/\1/p')" "$(entry StartupWMClass)"
status="no window"
[ -n "$wid" ] && close_and_wait
check "the installed program ends with status 0 when its window closes" "$status" 0
check "the installed program writes nothing on standard error" "$(cat "$work/stderr")" ""
