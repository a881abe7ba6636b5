# Tarvelle — the two everyday commands are `make run` and `make test`.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# Warnings stop the build in CI only: a newer compiler on a user's machine must not break it.
WERROR     ?= OFF

.PHONY: all deps test-deps build build-all run test test-sanitize bench fuzz memcheck clean

all: build

# Only `make run`, `make test` and the other test targets, and `make deps` itself, install packages;
# `make`, `make build` and `make lint` name what is missing instead. `make deps` installs what
# building, running and linting need; test-deps adds the test and benchmark tools.
deps:
	@scripts/install-deps.sh lint
test-deps:
	@scripts/install-deps.sh test

configure = cmake -S . -B $(BUILD) -DTARVELLE_WERROR=$(WERROR) $(1) $(CMAKE_ARGS)

# The program alone (with its manual page and icons) on a first build; a build folder that already
# has the tests keeps building them.
build:
	@scripts/install-deps.sh --check build
	@[ -f $(BUILD)/CMakeCache.txt ] || $(call configure,-DTARVELLE_TESTS=OFF -DTARVELLE_BENCH=OFF)
	cmake --build $(BUILD) -j $(JOBS)

# The program, its tests and its benchmarks.
build-all:
	@scripts/install-deps.sh --check lint
	$(call configure,-DTARVELLE_TESTS=ON -DTARVELLE_BENCH=ON)
	cmake --build $(BUILD) -j $(JOBS)

run:
	@scripts/install-deps.sh build
	@$(MAKE) --no-print-directory build
	$(BUILD)/tarvelle

test: test-deps
	@$(MAKE) --no-print-directory build-all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE 'e2e-(gnome|plasma)'

test-sanitize: test-deps
	$(MAKE) --no-print-directory BUILD=build-sanitize CMAKE_ARGS="-DTARVELLE_SANITIZE=ON -DTARVELLE_E2E=OFF" test

bench: test-deps
	@$(MAKE) --no-print-directory build-all
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# One session of the program under valgrind on a private X server; fails on a leak of our own.
memcheck: test-deps
	@$(MAKE) --no-print-directory build-all
	tests/memcheck/memcheck.sh $(BUILD)/tarvelle

clean:
	rm -rf build build-sanitize build-fuzz build-deb

FUZZ_SECONDS ?= 30
# Only the fuzzers: the program itself cannot link against the coverage-instrumented libraries.
FUZZERS = $(basename $(notdir $(wildcard tests/*/fuzz_*.cpp)))
# Each libFuzzer target runs for a bounded time; the corpus stays in fuzz-out/.
fuzz: test-deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTARVELLE_WERROR=$(WERROR) -DTARVELLE_FUZZ=ON -DTARVELLE_TESTS=OFF -DTARVELLE_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZERS)
	@for f in $$(find build-fuzz/tests -maxdepth 2 -type f -name 'fuzz_*' -perm -u+x); do \
	  n=$$(basename $$f); mkdir -p fuzz-out/$$n; \
	  echo "== $$n ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 fuzz-out/$$n || exit 1; \
	done

# Install, desktop integration and other optional targets live in their own files.
include $(wildcard mk/*.mk)
