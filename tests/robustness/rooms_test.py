#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The rooms of ui/ use each other one way (platform <- window <- accessibility
# <- the program): a file of a room that includes a header of a room after it
# does not compile. Each row compiles one line, `#include "HEADER"`, with the
# very command the build compiles a file of that room with (from
# compile_commands.json), and expects it to compile or to fail for want of the
# header; the headers a room may see are the control that the command works.
#
#   rooms_test.py BUILD_DIR SOURCE_DIR

import json
import os
import shlex
import subprocess
import sys
import tempfile

build, source = sys.argv[1], sys.argv[2]

# A file of each room, and the headers of each room and of the core.
ROOM_FILE = {
    'platform': 'ui/platform/display_opening.cpp',
    'window': 'ui/window/main_window.cpp',
    'accessibility': 'ui/accessibility/announced_result.cpp',
}
HEADER = {
    'exercise': 'exercise.h',
    'platform': 'platform_log.h',
    'window': 'main_window.h',
    'accessibility': 'window_accessibility.h',
    'program': 'application.h',
}
SEES = {
    'platform': {'platform'},
    'window': {'exercise', 'platform', 'window'},
    'accessibility': {'exercise', 'platform', 'window', 'accessibility'},
}

with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
    commands = {os.path.realpath(e['file']): e for e in json.load(f)}

passed = failed = 0


def check(name, ok, detail=''):
    global passed, failed
    print(('PASS: ' if ok else 'FAIL: ') + name)
    if not ok:
        print('  ' + detail.strip().replace('\n', '\n  '))
        failed += 1
    else:
        passed += 1


with tempfile.TemporaryDirectory() as scratch:
    for room, path in ROOM_FILE.items():
        entry = commands.get(os.path.realpath(os.path.join(source, path)))
        if entry is None:
            check(f'{path} is built', False, 'not in compile_commands.json')
            continue
        args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
        # The compiler's options, without the output, the dependency file and the source.
        options = []
        rest = iter(args[1:])
        for arg in rest:
            if arg in ('-o', '-MF', '-MT'):
                next(rest, None)
            elif arg not in ('-c', '-MD', '-MMD', entry['file']):
                options.append(arg)
        for other, header in HEADER.items():
            probe = os.path.join(scratch, f'{room}_{other}.cpp')
            with open(probe, 'w', encoding='utf-8') as f:
                f.write(f'#include "{header}"\n')
            run = subprocess.run([args[0], *options, '-fsyntax-only', probe], cwd=entry['directory'],
                                 capture_output=True, text=True)
            if other in SEES[room]:
                check(f'the {room} room sees the {other} room ({header})', run.returncode == 0,
                      run.stderr)
            else:
                # GCC: "HEADER: No such file or directory"; Clang: "'HEADER' file not found".
                missing = run.returncode != 0 and (f'{header}: No such file' in run.stderr or
                                                   f"'{header}' file not found" in run.stderr)
                check(f'the {room} room does not see the {other} room ({header})', missing,
                      run.stderr or 'it compiled')

print(f'{passed} passed, {failed} failed')
sys.exit(1 if failed else 0)
