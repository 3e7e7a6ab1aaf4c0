MAKEFLAGS += --no-print-directory

BUILD ?= build
JOBS ?= $(shell nproc)
# The scripts that build the Windows tree take it from here too.
export JOBS

.PHONY: all deps configure build run test bench deb windows web release clean

all: build

# Each target installs its own set of packages (tools/install-deps): run only what building and
# starting the game needs, test everything the tests use.
DEPS = run
deps:
	@tools/install-deps $(DEPS)

# A tree first configured for playing or packaging leaves the tests out; one that has them
# keeps them.
TESTS_FLAG = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DQUORVANE_TESTS=OFF)
configure: deps
	@cmake -S . -B $(BUILD) $(TESTS_FLAG) $(CONFIGURE_FLAGS) >/dev/null

TARGETS =
build: configure
	@cmake --build $(BUILD) --parallel $(JOBS) $(TARGETS)

run: TARGETS = --target quorvane
run: build
	@tools/run-game $(BUILD)

ASAN_BUILD = $(BUILD)/asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Every test, then the unit and widget tests again under the sanitizers; warnings are errors in
# both builds (and in the Windows tree, which tools/windows-tree builds).
test: DEPS = test
test: TESTS_FLAG = -DQUORVANE_TESTS=ON
test: CONFIGURE_FLAGS = -DQUORVANE_WERROR=ON
test: build
	@cd $(BUILD) && ctest --output-on-failure --parallel $(JOBS)
	@cmake -S . -B $(ASAN_BUILD) -DQUORVANE_SANITIZE=ON -DQUORVANE_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) --parallel $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure --parallel $(JOBS) \
		--label-exclude no-sanitizer

# Start-up, memory and idle CPU against a minimal Qt program, the same under Wine against a
# minimal Win32 one, and the web page against static HTML in Chromium; not part of test.
bench: DEPS = test
bench: TESTS_FLAG = -DQUORVANE_TESTS=ON
bench: build
	@bench/run $(BUILD)
	@bench/run-windows $(BUILD)
	@tools/build-web $(BUILD) >/dev/null
	@/usr/bin/python3 bench/web/run.py $(BUILD)/web

# The Debian package, in $(BUILD)/packages.
deb: DEPS = deb
deb: build
	@packaging/build-deb $(BUILD)

# The Windows exe in $(BUILD)/windows, its zip and installer in $(BUILD)/packages.
windows: DEPS = windows
windows: deps
	@tools/build-windows $(BUILD)

# The game as a web site in $(BUILD)/web, its zip in $(BUILD)/packages.
web: DEPS = web
web: deps
	@tools/build-web $(BUILD)

# The five packages and their SHA256SUMS in $(BUILD)/release, each built once more from a copy
# of the sources elsewhere and checked to be the same bytes.
release: DEPS = deb windows web
release: build
	@packaging/make-release $(BUILD)

clean:
	rm -rf $(BUILD)
