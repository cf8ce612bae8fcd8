#!/usr/bin/env bash
# The program's own code takes nothing from outside: ui/ and exercise/ read no
# environment variable and no command-line argument (argc and argv only go on to
# QApplication, whose own handling of them is the toolkit's), and open no file,
# socket or process. Checked in the sources and again on the binary's imports,
# which cover everything compiled into it.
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

# One exception, in main(): it sets (never reads) the variable that keeps Qt 6.4
# serving a screen reader started after the program.
always_on='^ui/main.cpp:[0-9]+: +qputenv\("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral\("1"\)\);$'
check "main() sets QT_LINUX_ACCESSIBILITY_ALWAYS_ON, once" \
    "$(for file in $sources; do awk -v f="$file" '{print f ":" NR ": " $0}' "$file"; done | grep -cE "$always_on")" 1
check "ui/ and exercise/ read no environment variable" \
    "$(grep -E '\b(getenv|secure_getenv|qgetenv|qEnvironmentVariable[A-Za-z]*|QProcessEnvironment|environ|putenv|setenv|unsetenv|qputenv|qunsetenv)\b' <<<"$own" |
        grep -vE '^ui/main.cpp:[0-9]+: +qputenv\("", QByteArrayLiteral\(""\)\);$')" ""
check "ui/ and exercise/ ask for no argument list" \
    "$(grep -E '\barguments\(\)|QCommandLineParser|QCommandLineOption' <<<"$own")" ""
# Declaring argc and argv and passing them on as "(argc, argv)" is all there may be.
check "argc and argv are only declared and passed on" \
    "$(grep -E '\b(argc|argv)\b' <<<"$own" |
        sed -E 's/int argc, char \*argv\[\]//g; s/\(argc, argv\)//g' | grep -E '\b(argc|argv)\b')" ""
check "they end in the QApplication" "$(grep -cE 'QApplication [A-Za-z_]+\(argc, argv\)' <<<"$own")" 1
check "ui/ and exercise/ open no file, socket or process" \
    "$(grep -E '\b(fopen|freopen|open|openat|creat|socket|popen|system|exec[lv]p?e?|posix_spawnp?)\s*\(|\b(QFile|QSaveFile|QTemporaryFile|QSettings|QDir|QFileInfo|[io]?fstream|QTcpSocket|QUdpSocket|QLocalSocket|QLocalServer|QTcpServer|QNetwork[A-Za-z]*|QProcess)\b' <<<"$own")" ""

# The same on the binary: what it imports, demangled.
imports=$(nm -DC --undefined-only "$program" | sed -E 's/^ *U //; s/@.*//')
check "the binary imports no call that reads the environment" \
    "$(grep -E '^(getenv|secure_getenv|qgetenv|qEnvironmentVariable|QProcessEnvironment)' <<<"$imports")" ""
check "the binary imports no call that reads the arguments" \
    "$(grep -E 'QCoreApplication::arguments|QCommandLineParser' <<<"$imports")" ""
check "the binary imports no call that opens a file, socket or process" \
    "$(grep -E '^(fopen|fopen64|open|open64|openat|creat|socket|connect|bind|listen|popen|system|execv|execve|execvp|posix_spawn)$|^(QFile|QSaveFile|QSettings|QTcpSocket|QLocalSocket|QLocalServer|QProcess)::' <<<"$imports")" ""
