#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one case of robustness_fatal_case and checks that the program ended as a
# fatal error must end it: with a non-zero status of its own (no signal), with
# the fatal-error report on standard error naming where it failed, and with the
# handler stopped at the failing statement (the last control operation traced
# before the report is the failing one).
#
#   expect_fatal.sh PROGRAM CASE WHERE LAST-OPERATION
set -uo pipefail

program=$1 case=$2 where=$3 last=$4
heading='Тамрело спря поради фатална грешка при изпълнение:'
passed=0
failed=0
check() { # NAME OK DETAIL
    if [ "$2" = 1 ]; then
        passed=$((passed + 1))
        echo "PASS: $case: $1"
    else
        failed=$((failed + 1))
        echo "FAIL: $case: $1: $3"
    fi
}

stderr=$(mktemp)
trap 'rm -f "$stderr"' EXIT
"$program" "$case" 2>"$stderr" >/dev/null
status=$?

check "ends with a non-zero status of its own" \
    "$([ "$status" -ne 0 ] && [ "$status" -lt 128 ] && echo 1)" "status $status"

report_line=$(grep -n -F -x -m 1 -- "$heading" "$stderr" | cut -d: -f1)
check "writes the fatal-error report" "$([ -n "$report_line" ] && echo 1)" \
    "standard error was: $(head -c 2000 "$stderr")"
if [ -n "$report_line" ]; then
    named=$(sed -n "$((report_line + 1))p" "$stderr")
    check "the report names $where" "$([[ "$named" == "$where: "* ]] && echo 1)" "it says '$named'"
    last_traced=$(head -n "$report_line" "$stderr" | grep '^trace: ' | tail -n 1)
    check "the handler stopped at $last" "$([ "$last_traced" = "trace: $last" ] && echo 1)" \
        "last operation before the report: '${last_traced#trace: }'"
    check "nothing runs after the report" \
        "$(tail -n +"$report_line" "$stderr" | grep -q '^trace: ' || echo 1)" \
        "$(tail -n +"$report_line" "$stderr" | grep -m 3 '^trace: ')"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
