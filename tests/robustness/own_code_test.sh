#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's own code takes nothing from outside: ui/ and exercise/ read no
# environment variable and no command-line argument (of argv only the program's
# name goes on to QApplication, so that none of the toolkit's options applies
# either), and open no file, socket or process. Checked in the sources and
# again on the binary's imports, which cover everything compiled into it.
#
#   own_code_test.sh SOURCE_DIR PATH/TO/tamrelo
set -uo pipefail
. "$(dirname "$0")/../lib/checks.sh"

source=$1 program=$2

cd "$source" || exit 1
sources=$(find ui exercise -name "*.cpp" -o -name "*.h" | sort)
code() { # the sources without comments and string literals
    for file in $sources; do
        sed -E 's://.*$::; s/"([^"\\]|\\.)*"/""/g' "$file" | awk -v f="$file" '{print f ":" NR ": " $0}'
    done
}
own=$(code)

env_calls='\b(getenv|secure_getenv|qgetenv|qEnvironmentVariable[A-Za-z]*|QProcessEnvironment|environ|putenv|setenv|unsetenv|qputenv|qunsetenv)\b'
# One exception, before the QApplication exists (the session set-up,
# ui/platform/platform_plugin.cpp, ui/platform/late_screen_readers.cpp,
# ui/platform/status_reads.cpp, ui/platform/character_type.cpp and
# ui/platform/gtk_bridge.cpp): the choice of Qt's platform plugin in a Wayland
# session reads the variables Qt itself decides by and sets QT_QPA_PLATFORM,
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set (never read) so that Qt serves a
# screen reader started after the program (before Qt 6.8) and reads no status
# blocking (Qt 6.8),
# where the character type is not UTF-8 the variable that decides it (LC_ALL
# when it is set, else LC_CTYPE) is set to a UTF-8 one before Qt reads it, and
# NO_AT_BRIDGE (never read) so that GTK, under Qt's gtk3 platform theme, adds
# no second application to the accessibility bus. Exactly these calls, nowhere
# else.
session_files=(ui/platform/platform_plugin.cpp ui/platform/late_screen_readers.cpp
    ui/platform/status_reads.cpp ui/platform/character_type.cpp ui/platform/gtk_bridge.cpp)
session='^ui/platform/(platform_plugin|late_screen_readers|status_reads|character_type|gtk_bridge)\.cpp:'
check "ui/ and exercise/ read no environment variable (but for the session set-up)" \
    "$(grep -E "$env_calls" <<<"$own" | grep -vE "$session")" ""
check "the session set-up reads and sets only the variables Qt chooses by" \
    "$(grep -ohE "$env_calls\(\"[A-Z_]*\"" "${session_files[@]}" | sort | tr '\n' ' ')" \
    'qEnvironmentVariableIsEmpty("LC_ALL" qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM" qEnvironmentVariableIsSet("DISPLAY" qEnvironmentVariableIsSet("WAYLAND_DISPLAY" qgetenv("XDG_SESSION_TYPE" qputenv("LC_ALL" qputenv("LC_CTYPE" qputenv("NO_AT_BRIDGE" qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON" qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON" qputenv("QT_QPA_PLATFORM" '
check "the session set-up has no other environment call" \
    "$(grep -E "$env_calls" <<<"$own" | grep -E "$session" | grep -vE "$env_calls\(\"\"")" ""
# The arguments of a D-Bus call or reply that the AT-SPI front and the
# registry link check (QDBusMessage's `call.arguments()` and `reply.arguments()`
# in ui/accessibility/atspi_front.cpp and atspi_registry.cpp, the places and
# state the front answers, atspi_places.cpp and atspi_focus.cpp, and the bus's
# address that org.a11y.Bus gives, atspi_restart.cpp) are a
# client's or the registry's, not the program's: those are let through.
check "ui/ and exercise/ ask for no argument list" \
    "$(grep -E '\barguments\(\)|QCommandLineParser|QCommandLineOption' <<<"$own" |
        grep -vE '^ui/accessibility/atspi_(front|registry|places|focus|restart)\.cpp:[0-9]+: .*\b(call|reply)\.arguments\(\)')" ""
# Declaring argc and argv, passing them on from main() as "(argc, argv)", and
# taking the program's name (argv[0]) alone for the toolkit is all there may be.
check "argc and argv are only declared, passed on, and cut to the program's name" \
    "$(grep -E '\b(argc|argv)\b' <<<"$own" |
        sed -E 's/int argc, char \*argv\[\]//g; s/\(argc, argv\)//g' | grep -E '\b(argc|argv)\b' |
        sed -E 's/^[^:]*:[0-9]+: *//')" \
    ': m_qtArgc(argc > 0 ? 1 : 0), m_qtArgv{argc > 0 ? argv[0] : nullptr, nullptr}'
check "the name alone ends in the QApplication" "$(grep -cE '\(m_qtArgc, m_qtArgv\)' <<<"$own")" 1
check "the QApplication gets nothing else" \
    "$(grep -cE 'QApplication [A-Za-z_]+\(|emplace\(argc|<QApplication>\(argc' <<<"$own")" 0
check "ui/ and exercise/ open no file, socket or process" \
    "$(grep -E '\b(fopen|freopen|open|openat|creat|socket|popen|system|exec[lv]p?e?|posix_spawnp?)\s*\(|\b(QFile|QSaveFile|QTemporaryFile|QSettings|QDir|QFileInfo|[io]?fstream|QTcpSocket|QUdpSocket|QLocalSocket|QLocalServer|QTcpServer|QNetwork[A-Za-z]*|QProcess)\b' <<<"$own")" ""

# The same on the binary: what it imports, demangled.
imports=$(nm -DC --undefined-only "$program" | sed -E 's/^ *U //; s/@.*//')
check "the binary imports no call that reads the environment but the session set-up's" \
    "$(grep -E '^(getenv|secure_getenv|qgetenv|qEnvironmentVariable|QProcessEnvironment|putenv|setenv|qputenv)' <<<"$imports" |
        grep -vxF -e 'qEnvironmentVariableIsEmpty(char const*)' -e 'qEnvironmentVariableIsSet(char const*)' \
            -e 'qgetenv(char const*)' -e 'qputenv(char const*, QByteArray const&)' \
            -e 'qputenv(char const*, QByteArrayView)')" ""
check "the binary imports no call that reads the arguments" \
    "$(grep -E 'QCoreApplication::arguments|QCommandLineParser' <<<"$imports")" ""
check "the binary imports no call that opens a file, socket or process" \
    "$(grep -E '^(fopen|fopen64|open|open64|openat|creat|socket|connect|bind|listen|popen|system|execv|execve|execvp|posix_spawn)$|^(QFile|QSaveFile|QSettings|QTcpSocket|QLocalSocket|QLocalServer|QProcess)::' <<<"$imports")" ""
