# The two commands: `make run` builds and starts the program, `make test` builds
# and runs every test suite. Both install what is missing first.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build run test test-asan bench soak package format clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-tamrelo $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan

# The core and widget suites (label "unit") once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DTAMRELO_SANITIZE=ON -DTAMRELO_BUILD_BENCHMARKS=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) -L unit --output-on-failure -j $(JOBS)

# A million random pupil actions in one offscreen window, each followed by the
# comparison with the model; prints the resident memory at start, after the
# warm-up and at the end, and fails on a mismatch or on 1 MiB of growth.
SOAK_ACTIONS ?= 1000000
soak: build
	TAMRELO_SOAK_ACTIONS=$(SOAK_ACTIONS) QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=7200000 \
		$(BUILD)/tests/robustness/robustness_random_pupil_test residentMemoryStaysFlatOverALongRun

# The Debian package of what `cmake --install` puts in place, in $(BUILD)/.
package: build
	cmake --build $(BUILD) --target package

# Benchmarks: start-up and memory against the bare window and the one-line
# window at three font sets (the first run fetches Debian font packages into
# $(BUILD)/bench/fonts), each action with and without a screen reader listening;
# prints the tables (about four minutes).
bench: build
	bench/run-bench $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
