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
# Only the test's own shell finishes. Bash 5.2 runs the inherited trap in a
# command substitution's subshell when that loses track of a child ("wait_for: No
# record of process"), which must not remove the scratch folder under the test;
# BASHPID can still read as the test's own pid there, so the process's own pid
# comes from the kernel.
trap 'read -r self _ </proc/self/stat; [ "$self" != "$$" ] || { finish; exit $?; }' EXIT

check() { # NAME ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then
        passed=$((passed + 1))
        echo "PASS: $1"
    else
        failed=$((failed + 1))
        printf 'FAIL: %s\n  got:      %s\n  expected: %s\n' "$1" "$2" "$3"
    fi
}

# A bound of the program's (a time in ms): passes when ACTUAL is at most BOUND, and
# says by how much it was missed.
check_within() { # NAME ACTUAL_MS BOUND_MS
    if [ "$2" -le "$3" ]; then
        check "$1 (${2} ms, at most $3 ms)" ok ok
    else
        check "$1" "$2 ms" "at most $3 ms"
    fi
}

# The longest the harness waits for what must come (a window, an event, the end
# of a process), in seconds: how long a busy machine may take, not a bound of the
# program's, which checks of its own measure.
patience=${TAMRELO_PATIENCE:-30}

# Runs COMMAND... until it succeeds, up to SECONDS; fails if it never did.
wait_until() { # SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

check_command() { # NAME COMMAND...: passes when COMMAND exits 0; shows its output otherwise
    local name=$1 output status
    shift
    output=$("$@" 2>&1)
    status=$?
    check "$name" "$status" 0
    [ "$status" -eq 0 ] || printf '%s\n' "$output" | sed 's/^/  | /'
}
