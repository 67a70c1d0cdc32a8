# Thin wrappers over the CMake presets; every real setting lives in CMakePresets.json.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play build-play install test test-asan test-tsan test-asan-clang build-release bench bench-long fuzz promo-demo screenshots par clean web web-deps web-serve web-test web-bench web-screenshots

PREFIX ?= /usr/local

# Once built, only the game's own output: the build's is kept in build/play.log and
# shown when something fails.
play: build-play
	@./build/release/app/kerbline $(ARGS)

build-play:
	@mkdir -p build
	@{ cmake --preset release && cmake --build --preset release -j $(JOBS) --target kerbline; } \
	  >build/play.log 2>&1 || { cat build/play.log; echo "make: the build failed (build/play.log)"; exit 1; }

# The program, its fonts, a desktop entry and the icon under PREFIX (DESTDIR is honoured).
install: build-play
	@cmake --build --preset release -j $(JOBS) --target kerbline_icon_png >>build/play.log 2>&1 || \
	  { cat build/play.log; exit 1; }
	cmake --install build/release --prefix $(PREFIX)

test:
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

# GCC 12's leak checker follows the dynamic-TLS blocks it saw handed out, and Mesa's
# driver leaves one behind that reads as a wild range once its module is gone: the
# checker then crashes at exit after every test passed. Not following dynamic TLS
# avoids that; nothing of ours keeps heap memory reachable only from it.
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1

test-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	$(ASAN_ENV) ctest --preset asan -j $(JOBS)

# ThreadSanitizer over the tests that run threads of ours: the windowed program (its
# level and sound workers), the web client, the preferences' retrier and the screenshot
# writer. Only their binaries are built. Mesa's software driver is left out (tests/tsan.supp).
TSAN_TARGETS = kerbline kerbline_app_tests kerbline_net_tests kerbline_prefs_tests kerbline_audio_tests kerbline_render_tests
TSAN_TESTS = ^(Windowed|CommandLine|Program|WebClientTest|SharedWebClient|WebClientShutdown|PrefsStore|GeneratedSound|ScreenshotWriterTest)\.
TSAN_ENV = TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=0 second_deadlock_stack=1"

test-tsan:
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target $(TSAN_TARGETS)
	$(TSAN_ENV) ctest --preset tsan -j $(JOBS) -R '$(TSAN_TESTS)'

# Not in CI (time): the same suite built by clang, for its own set of checks.
test-asan-clang:
	cmake --preset asan-clang >/dev/null
	cmake --build --preset asan-clang -j $(JOBS)
	$(ASAN_ENV) ctest --preset asan-clang -j $(JOBS)

build-release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Every benchmark, then every goal beside its figure (see docs/performance.md). The
# window's benchmarks need $DISPLAY or Xvfb. bench-long plays the long run's full hour.
GOALS = build/release/bench/goals.txt
bench: build-release
	@[ -d build/release/bench ] || { echo "make bench needs Google Benchmark (libbenchmark-dev, .ci/packages.txt)"; exit 1; }
	@rm -f $(GOALS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && KERBLINE_GOALS_FILE=$(GOALS) "$$b" || exit 1; done
	@KERBLINE_GOALS_FILE=$(GOALS) BENCH_NRBF=build/release/bench/bench_nrbf bench/nrbf/compare.sh
	@echo; printf "%-58s %-14s %-14s\n" "== goals: measure" goal now; cat $(GOALS)

bench-long: build-release
	KERBLINE_LONG_RUN_MINUTES=60 ./build/release/bench/bench_headless --benchmark_filter=LongRun

# A local promo server (loopback only) and the game pointed at it: the promo buttons on
# the main menu fill in with the server's pictures a few seconds after the menu opens.
promo-demo:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target kerbline kerbline_promo_server
	@./build/release/tools/promo-demo/kerbline_promo_server > build/release/promo-demo.url & \
	  server=$$!; trap "kill $$server" EXIT; sleep 0.5; \
	  url=$$(head -n1 build/release/promo-demo.url); echo "promo server: $$url"; \
	  ./build/release/app/kerbline --data-dir build/release/promo-demo-data --promo-url "$$url" $(ARGS)

# Under Xvfb, into docs/screenshots/: every screen and panel, played through scripts;
# then every level at its start and three levels in each mode; then the particle effects.
screenshots: build-play
	docs/screenshots/take.sh ./build/release/app/kerbline
	tools/screenshots.sh build/release/app/kerbline
	tools/effects_screenshots.sh build/release/app/kerbline

# The driving bot plays every level with every vehicle (optimised, headless), writes
# content/levels/par.json and docs/par.md, and sets each level's time limit and star
# times from the starting vehicle's time; it rebuilds until the limits settle.
par:
	tools/par/par.py --jobs $(JOBS)

fuzz:
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# The web build (Emscripten, Debian's packages): build/web/ is a static folder any web
# server serves with COOP/COEP (see README, "Play in a browser"). The libraries are built
# once from Debian's source packages into build/web-deps/.
WEB_ENV = NODE_PATH=/usr/share/nodejs
HOST ?= 127.0.0.1
PORT ?= 8080

web-deps:
	JOBS=$(JOBS) $(WEB_ENV) tools/web/build-deps.sh

web: web-deps
	$(WEB_ENV) cmake --preset web >/dev/null
	$(WEB_ENV) cmake --build --preset web -j $(JOBS)
	@echo "web build: build/web/ (make web-serve to play it)"

# Loopback by default; HOST=<this machine's address> lets a phone on the same network in.
web-serve: web
	python3 tools/web/serve.py --root build/web --host $(HOST) --port $(PORT)

# Headless Chromium against the page on 127.0.0.1; screenshots in build/web-test/.
web-test: web
	python3 tests/web/web_test.py --shots build/web-test

# The web build's budgets (download, first menu frame, level frame) beside the desktop
# build's figures on this machine (make build-play first for those).
web-bench: web
	python3 bench/web/budgets.py

# The same checks, their screenshots kept in docs/screenshots/web-*.png.
web-screenshots: web
	python3 tests/web/web_test.py --shots docs/screenshots

clean:
	rm -rf build
