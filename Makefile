# Thin wrappers over the CMake presets; every real setting lives in CMakePresets.json.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play build-play test test-asan build-release bench fuzz screenshots clean

play: build-play
	./build/release/app/kerbline $(ARGS)

build-play:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target kerbline

test:
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

test-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)

build-release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

bench: build-release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# Every screen and panel, played under Xvfb, into docs/screenshots/.
screenshots: build-play
	docs/screenshots/take.sh ./build/release/app/kerbline

fuzz:
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

clean:
	rm -rf build
