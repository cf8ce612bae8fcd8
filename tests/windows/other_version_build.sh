#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows program folder, zip and installer of the next version, for the
# upgrade and version tests: a copy of the tree bumped as a developer bumps it
# (tests/lib/bump-version), cross-built as `make windows` builds, without the
# test suites. Writes DEST/source, DEST/build and DEST/version (the new one).
#
#   other_version_build.sh SOURCE_DIR DEST QT_PREFIX QT_HOST_PATH QT_HOST_PATH_CMAKE_DIR
set -euo pipefail

source_dir=$1 dest=$2 qt=$3 host=$4 host_cmake=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$dest"
mkdir -p "$dest"
read -r old new < <("$here/../lib/bump-version" "$source_dir" "$dest/source")
echo "other_version_build: the tree's version $old, the copy's $new"
cmake -S "$dest/source" -B "$dest/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$dest/source/cmake/mingw-w64-x86_64.cmake" -DCMAKE_FIND_ROOT_PATH="$qt" \
    -DQT_HOST_PATH="$host" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" -DCMAKE_BUILD_TYPE=Release \
    -DTAMRELO_BUILD_TESTS=OFF -DTAMRELO_BUILD_BENCHMARKS=OFF
cmake --build "$dest/build" -j "${TAMRELO_JOBS:-4}" --target windows-package
echo "$new" >"$dest/version"
