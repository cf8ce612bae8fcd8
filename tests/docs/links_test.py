#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# links_test.py SOURCE_DIR: every relative link and image of README.md and
# docs/*.md names a file or folder of the tree, and a link to "#heading" (in
# the same page or another) names a heading that the page has, as GitHub makes
# heading anchors. Web addresses are not followed. Prints one line per broken
# link and fails when there is one (or no link at all).
import os
import re
import sys
import urllib.parse

top = os.path.abspath(sys.argv[1])
pages = ['README.md'] + sorted(os.path.join('docs', name) for name in os.listdir(os.path.join(top, 'docs'))
                               if name.endswith('.md'))

INLINE = re.compile(r'!?\[(?:[^\]\[]|\[[^\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)')
REFERENCE = re.compile(r'^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$')
HTML = re.compile(r'<(?:a|img)\s[^>]*?(?:href|src)="([^"]+)"', re.IGNORECASE)
CODE_SPAN = re.compile(r'(`+).+?\1')


def prose_lines(path, code_spans=False):
    """The lines of a page outside fenced code blocks, without code spans unless asked."""
    fence = None
    with open(path, encoding='utf-8') as page:
        for number, line in enumerate(page, 1):
            marker = re.match(r'^\s{0,3}(```+|~~~+)', line)
            if marker:
                if fence is None:
                    fence = marker.group(1)[0] * 3
                elif marker.group(1).startswith(fence):
                    fence = None
                continue
            if fence is None:
                line = line.rstrip('\n')
                yield number, line if code_spans else CODE_SPAN.sub('', line)


def anchor(heading):
    """GitHub's anchor of a heading: lower case, punctuation dropped, spaces as hyphens."""
    text = re.sub(r'`([^`]*)`', r'\1', heading.strip())
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', text)
    text = re.sub(r'<[^>]+>', '', text).lower()
    return re.sub(r'[^\w\- ]', '', text).replace(' ', '-')


anchors = {}


def anchors_of(path):
    if path not in anchors:
        seen = {}
        names = set()
        for _, line in prose_lines(path, code_spans=True):
            heading = re.match(r'^\s{0,3}#{1,6}\s+(.*?)\s*#*\s*$', line)
            if heading:
                name = anchor(heading.group(1))
                count = seen.get(name, 0)
                seen[name] = count + 1
                names.add(name if count == 0 else f'{name}-{count}')
        anchors[path] = names
    return anchors[path]


broken = []
links = 0
for page in pages:
    path = os.path.join(top, page)
    for number, line in prose_lines(path):
        targets = INLINE.findall(line) + HTML.findall(line)
        reference = REFERENCE.match(line)
        if reference:
            targets.append(reference.group(1))
        for target in targets:
            if re.match(r'^[a-z][a-z0-9+.-]*:', target, re.IGNORECASE):
                continue  # a web address, mail address or other scheme
            links += 1
            file_part, _, fragment = target.partition('#')
            file_part = urllib.parse.unquote(file_part)
            resolved = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) if file_part else path
            where = f'{page}:{number}: {target}'
            if not (resolved == top or resolved.startswith(top + os.sep)):
                broken.append(f'{where}: outside the tree')
            elif not os.path.exists(resolved):
                broken.append(f'{where}: no such file')
            elif fragment and resolved.endswith('.md') and \
                    urllib.parse.unquote(fragment).lower() not in anchors_of(resolved):
                broken.append(f'{where}: no heading with that anchor')

for line in broken:
    print('FAIL:', line)
print(f'{links} relative links in {len(pages)} pages, {len(broken)} broken')
sys.exit(1 if broken or links == 0 else 0)
