#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's binary as built: a position-independent executable with full
# RELRO (relocations read-only, every symbol bound at start), a stack protector,
# a stack that is not executable, no run path, and fortified sources: every
# source of ui/ and exercise/ compiled with -D_FORTIFY_SOURCE=2 under
# optimisation, and no libc call left in a form that fortification replaces.
#
#   hardening_test.sh PATH/TO/tamrelo PATH/TO/compile_commands.json SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib/checks.sh"

program=$1 commands=$2 source=$3

header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
imports=$(nm -D --undefined-only "$program" | awk '{print $NF}' | sed 's/@.*//')

check "ELF type is DYN (a position-independent executable)" \
    "$(awk '/^  Type:/ {print $2}' <<<"$header")" DYN
check "it has a program interpreter, so it is an executable and not a library" \
    "$(grep -c '^  INTERP' <<<"$segments")" 1
check "the dynamic section marks it PIE" "$(grep -o 'FLAGS_1.*PIE' <<<"$dynamic" | grep -o PIE)" PIE
check "it has a GNU_RELRO segment" "$(grep -c '^  GNU_RELRO' <<<"$segments")" 1
check "it binds every symbol at start (BIND_NOW)" \
    "$(grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" && echo yes)" yes
check "its stack is not executable" "$(awk '$1 == "GNU_STACK" {print $7}' <<<"$segments")" RW
check "it has no RPATH or RUNPATH" "$(grep -Eo 'R(UN)?PATH.*' <<<"$dynamic")" ""
check "it imports __stack_chk_fail (the stack protector is in)" \
    "$(grep -cx '__stack_chk_fail' <<<"$imports")" 1

# Fortification works at compile time: a call whose object size the compiler knows
# becomes a *_chk call, the others stay as they are. Every own source must have
# been compiled with it, under optimisation, with the stack protector and as PIE.
unfortified=$(python3 - "$commands" "$source" <<'PY'
import json, os, shlex, sys
commands, source = sys.argv[1], os.path.realpath(sys.argv[2])
own = (os.path.join(source, "ui") + os.sep, os.path.join(source, "exercise") + os.sep)
count = 0
for entry in json.load(open(commands)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if not path.startswith(own):
        continue
    count += 1
    args = entry.get("arguments") or shlex.split(entry["command"])
    needed = {"-D_FORTIFY_SOURCE=2", "-fstack-protector-strong"}
    optimised = any(a in ("-O1", "-O2", "-O3", "-Os") for a in args)
    position_independent = any(a in ("-fPIE", "-fPIC") for a in args)
    if not needed <= set(args) or not optimised or not position_independent:
        print(os.path.relpath(path, source))
if count == 0:
    print("no source of ui/ or exercise/ in " + commands)
PY
)
check "every source of ui/ and exercise/ is compiled with -D_FORTIFY_SOURCE=2, -O2, -fstack-protector-strong, -fPIE" \
    "$unfortified" ""

# glibc turns these into their *_chk forms whenever fortification is on (the
# print family always, the others where the size is known); none may be left
# unchecked. memcpy, memmove and memset stay plain where the size is unknown,
# as in the copies libstdc++ and Qt inline.
plain=$(grep -xE 'v?(s|sn|f|d)?printf|vs?n?printf|str(n)?cpy|stpn?cpy|str(n)?cat|gets|fgets|read|pread(64)?|recv(from)?|realpath|getcwd|wcs(n)?cpy|wcs(n)?cat|wmem(cpy|move|set)|mbstowcs|wcstombs|poll|ppoll|syslog' <<<"$imports" | tr '\n' ' ')
check "it imports no libc call in the form that fortification replaces" "$plain" ""
checked=$(grep -E '^__.*_chk$' <<<"$imports" | grep -v '^__stack_chk_fail$' | tr '\n' ' ')
echo "note: fortified calls imported: ${checked:-none (no call site in the program has a size the compiler can check)}"
