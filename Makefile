# The README's two commands: `make run` and `make test`.
BUILD      ?= build
TEST_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

# Tests that need a display get one from Xvfb when none is there. The server stays as it is when
# its last client leaves: a reset while the next test connects can fail that test's GL set-up.
XRUN := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")

.PHONY: run test test-exhaustive build build-test bench setup clean

setup:
	@tools/setup-deps

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZ_TESTS=OFF
	cmake --build $(BUILD)

run: build
	./$(BUILD)/zibzib

build-test: setup
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZZ_SANITIZE=ON -DZZ_BENCH=OFF
	cmake --build $(TEST_BUILD)

# A failed run repeats the end of each failed test's output last, where a log read from its tail
# shows it.
test: build-test
	cd $(TEST_BUILD) && { $(XRUN) ctest --output-on-failure --timeout 600 -j $(JOBS) -LE exhaustive || \
	  { $(CURDIR)/tools/failed-test-output; exit 1; }; }

# The checks over every case there is, labelled "exhaustive": minutes each in an optimised build,
# many times that under the sanitizer.
test-exhaustive: build-test
	cd $(TEST_BUILD) && ctest --output-on-failure -L exhaustive

bench: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZ_TESTS=OFF
	cmake --build $(BUILD)
	./$(BUILD)/zz_bench

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
