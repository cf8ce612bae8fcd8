# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Counting checks for the shell tests; source it first. It gives a scratch folder
# `work`, ends a program started into `pid` when the test ends, and prints the
# closing line "N passed, N failed"; the test fails when a check failed or when
# none ran.

work=$(mktemp -d)
passed=0
failed=0
pid=

finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
}
# Only the test's own shell finishes: a subshell (a command substitution) that
# runs the inherited trap must not remove the scratch folder under it, as bash
# does when it loses track of a child on a busy machine.
trap '[ "$BASHPID" != "$$" ] || { finish; exit $?; }' EXIT

check() { # NAME ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then
        passed=$((passed + 1))
        echo "PASS: $1"
    else
        failed=$((failed + 1))
        printf 'FAIL: %s\n  got:      %s\n  expected: %s\n' "$1" "$2" "$3"
    fi
}

check_command() { # NAME COMMAND...: passes when COMMAND exits 0; shows its output otherwise
    local name=$1 output status
    shift
    output=$("$@" 2>&1)
    status=$?
    check "$name" "$status" 0
    [ "$status" -eq 0 ] || printf '%s\n' "$output" | sed 's/^/  | /'
}
