# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The two commands: `make run` builds and starts the program, `make test` builds
# and runs every test suite. Both install what is missing first: `make run`,
# `make build` and `make package` what building and running need, the test
# targets also the tests' tools (scripts/install-deps).

BUILD      ?= build
ASAN_BUILD ?= build-asan
# One tree per build configuration that test-configs checks.
CONFIGS_BUILD ?= build-configs
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps test-deps configure build test-build run test test-asan test-configs test-configs-quick test-debian13 \
	screenshot bench soak package format clean windows test-windows

all: build

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

# The benchmarks need the tests' tools: a tree that `make test` has not
# configured builds without them.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DTAMRELO_WERROR=ON $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tamrelo
	@scripts/run-tamrelo $(BUILD)

# The same tree with the benchmarks, everything built.
test-build: test-deps
	cmake -S . -B $(BUILD) -G Ninja -DTAMRELO_WERROR=ON -DTAMRELO_BUILD_BENCHMARKS=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

test: test-build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory test-configs-quick
	@if scripts/build-windows-qt --prefix >/dev/null; then \
		$(MAKE) --no-print-directory test-windows; \
	else \
		echo "make test: no cross-built Qt for Windows in the cache, so no tests under Wine (make windows builds it once)"; \
	fi

# The core and widget suites (label "unit") once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
test-asan: test-deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DTAMRELO_SANITIZE=ON \
		-DTAMRELO_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) -L unit --output-on-failure -j $(JOBS)

# The unit suites built with optimisation (Release, GCC) and with Clang, warnings
# as errors: the part of test-configs that `make test` runs.
test-configs-quick: test-deps
	scripts/test-configs $(CONFIGS_BUILD) $(JOBS) Release clang

# Every build type, the flags of a Debian package build (dpkg-buildflags) and
# Clang, each configured, built and checked with the unit suites.
test-configs: test-deps
	scripts/test-configs $(CONFIGS_BUILD) $(JOBS) Debug Release RelWithDebInfo MinSizeRel dpkg-buildflags clang

# The build, the unit suites and the real-window, AT-SPI and Orca 48 suites on
# Debian 13 (Qt 6.8, GCC 14, CMake 3.31), in a trixie system that debootstrap
# makes once under /var/cache/tamrelo/trixie. Needs root.
test-debian13: test-deps
	scripts/test-debian13 $(JOBS)

# docs/screenshot.png: the real window on the virtual desktop, as the README and
# the software centre show it.
screenshot: test-build
	scripts/with-display scripts/make-screenshot $(BUILD)/ui/tamrelo docs/screenshot.png

# A million random pupil actions in one offscreen window, each followed by the
# comparison with the model; prints the resident memory at start, after the
# warm-up and at the end, and fails on a mismatch or on 1 MiB of growth.
SOAK_ACTIONS ?= 1000000
soak: build
	TAMRELO_SOAK_ACTIONS=$(SOAK_ACTIONS) QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=7200000 \
		$(BUILD)/tests/robustness/robustness_random_pupil_test residentMemoryStaysFlatOverALongRun

# The Debian package of what `cmake --install` puts in place, in $(PACKAGE_BUILD)/:
# a tree of its own, built as a packager builds it, without the test suites and
# without warnings as errors (a newer compiler's new warning must not stop it).
PACKAGE_BUILD ?= build-package
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DTAMRELO_BUILD_TESTS=OFF \
		$(CMAKE_ARGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target package

# Benchmarks: start-up and memory against the bare window and the one-line
# window at three font sets (the first run fetches Debian font packages into
# $(BUILD)/bench/fonts), each action with and without a screen reader listening;
# prints the tables (under two minutes after the build; docs/benchmarks.md).
bench: test-build
	bench/run-bench $(BUILD)

# The Windows program, cross-built with mingw-w64: the program folder, its zip and
# the installer in $(WINDOWS_BUILD)/. The first run on a machine also cross-builds
# Qt for Windows into a cache outside the tree (scripts/build-windows-qt: about 80
# CPU-minutes when first timed, divided among WINDOWS_QT_JOBS jobs; docs/windows.md);
# later runs take it from there; a tree made with another Qt (a patch of
# packaging/windows/qt-patches changed) is made afresh. A Release
# build, what the installer ships; warnings are errors only when test-windows
# builds it, as for the Linux test builds. WINDOWS_CMAKE_ARGS can override both.
WINDOWS_BUILD ?= build-windows
WINDOWS_QT_JOBS ?= $(JOBS)
WINDOWS_CMAKE_ARGS ?=
WINDOWS_WERROR ?= OFF
windows:
	@scripts/install-deps --windows
	qt=$$(TAMRELO_QT_JOBS=$(WINDOWS_QT_JOBS) scripts/build-windows-qt) && \
	if [ -f $(WINDOWS_BUILD)/CMakeCache.txt ] && \
		! grep -qF "Qt6_DIR:PATH=$$qt/" $(WINDOWS_BUILD)/CMakeCache.txt; then \
		echo "make windows: $(WINDOWS_BUILD) was made with another Qt; made afresh"; \
		rm -rf $(WINDOWS_BUILD); \
	fi && \
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_FIND_ROOT_PATH="$$qt" \
		-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
		-DCMAKE_BUILD_TYPE=Release -DTAMRELO_WERROR=$(WINDOWS_WERROR) \
		$(WINDOWS_CMAKE_ARGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target all windows-package

# The Windows suites under Wine (offscreen, in a fresh prefix of the build's own),
# the PE header, and the installer with the installed program on a virtual desktop.
test-windows:
	@scripts/install-deps --test --windows
	$(MAKE) --no-print-directory windows WINDOWS_WERROR=ON
	rm -rf $(WINDOWS_BUILD)/wine
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CONFIGS_BUILD) $(WINDOWS_BUILD) $(PACKAGE_BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
