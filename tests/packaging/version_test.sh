#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# One version for every file: a copy of the tree with the next version (bumped
# as a developer does it: tests/lib/bump-version) builds its Debian package, and
# no file of that package names the old version any more, except as the
# heading of the old release in the history that the changelog and the
# metainfo keep. The manual pages, the changelog, the metainfo and the control
# file carry the new one.
#
#   version_test.sh SOURCE_DIR
set -uo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/checks.sh"

read -r old new < <("$here/../lib/bump-version" "$1" "$work/source") || exit 1
echo "the tree's version $old, the copy's $new"
build=$work/build
check_command "the copy with $new configures" cmake -S "$work/source" -B "$build" -G Ninja \
    -DTAMRELO_BUILD_TESTS=OFF -DTAMRELO_BUILD_BENCHMARKS=OFF
check_command "the copy with $new builds its package" cmake --build "$build" -j "${TAMRELO_JOBS:-4}" --target package
check "the package is named after $new" "$(cd "$build" && ls tamrelo_*.deb 2>/dev/null)" \
    "tamrelo_${new}_$(dpkg --print-architecture).deb"
deb=$build/tamrelo_${new}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || exit 1

# Every file of the package, the control files included, the compressed ones
# uncompressed.
tree=$work/deb
dpkg-deb -R "$deb" "$tree"
find "$tree" -name '*.gz' -exec gunzip {} +
old_pattern="(^|[^0-9.])${old//./\\.}([^0-9]|\$)"
check "no file of the package names $old but as the old release in the history" \
    "$(cd "$tree" && grep -r -a -n -E "$old_pattern" . | cut -c1-200 |
        grep -v -E "^\./usr/share/doc/tamrelo/changelog:[0-9]+:tamrelo \\(${old//./\\.}\\) unstable; " |
        grep -v -E "^\./usr/share/metainfo/bg\.tamrelo\.Tamrelo\.metainfo\.xml:[0-9]+: *<release version=\"${old//./\\.}\" ")" ""

check "the control file's version" "$(sed -n 's/^Version: //p' "$tree/DEBIAN/control")" "$new"
for page in man/man1 man/bg/man1; do
    check "$page/tamrelo.1 names $new" \
        "$(sed -n 's/^\.TH TAMRELO 1 [0-9-]* "\([^"]*\)".*/\1/p' "$tree/usr/share/$page/tamrelo.1")" "tamrelo $new"
done
changelog=$tree/usr/share/doc/tamrelo/changelog
check "the changelog's newest entry is $new, the one before it $old" \
    "$(sed -n 's/^tamrelo (\([^)]*\)).*/\1/p' "$changelog" | head -n 2 | tr '\n' ' ')" "$new $old "
check "the changelog passes dpkg-parsechangelog" \
    "$(dpkg-parsechangelog -l "$changelog" -S Version 2>&1)" "$new"
metainfo=$tree/usr/share/metainfo/bg.tamrelo.Tamrelo.metainfo.xml
releases=$(/usr/bin/python3 - "$metainfo" <<'PY'
import sys, xml.etree.ElementTree as ET
LANG = '{http://www.w3.org/XML/1998/namespace}lang'
def text(release, language):
    return ' '.join(' '.join(''.join(p.itertext()) for p in release.findall('description/p')
                             if p.get(LANG) == language).split())
for release in ET.parse(sys.argv[1]).getroot().findall('releases/release'):
    print(release.get('version') + '|' + text(release, None) + '|' + text(release, 'bg'))
PY
)
check "the metainfo's releases are $new and $old, newest first" \
    "$(cut -d'|' -f1 <<<"$releases" | tr '\n' ' ')" "$new $old "
check "the metainfo describes $new with its own changes, not with those of $old" \
    "$(sed -n 1p <<<"$releases" | cut -d'|' -f2)" \
    "Corrections: the window keeps its texts; the package names its version everywhere."
check "the metainfo describes $new in Bulgarian too" \
    "$(sed -n 1p <<<"$releases" | cut -d'|' -f3)" \
    "Поправки: прозорецът запазва текстовете си; пакетът навсякъде посочва версията си."
check_command "appstreamcli validate accepts the metainfo of $new" appstreamcli validate --no-net "$metainfo"
