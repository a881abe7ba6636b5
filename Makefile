# Tarvelle — the two everyday commands are `make run` and `make test`.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build run test test-sanitize bench fuzz memcheck clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tarvelle

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	$(MAKE) --no-print-directory BUILD=build-sanitize CMAKE_ARGS="-DTARVELLE_SANITIZE=ON -DTARVELLE_E2E=OFF" test

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# One session of the program under valgrind on a private X server; fails on a leak of our own.
memcheck: build
	tests/memcheck/memcheck.sh $(BUILD)/tarvelle

clean:
	rm -rf build build-sanitize build-fuzz

FUZZ_SECONDS ?= 30
# Only the fuzzers: the program itself cannot link against the coverage-instrumented libraries.
FUZZERS = $(basename $(notdir $(wildcard tests/*/fuzz_*.cpp)))
# Each libFuzzer target runs for a bounded time; the corpus stays in fuzz-out/.
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTARVELLE_FUZZ=ON -DTARVELLE_TESTS=OFF -DTARVELLE_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZERS)
	@for f in $$(find build-fuzz/tests -maxdepth 2 -type f -name 'fuzz_*' -perm -u+x); do \
	  n=$$(basename $$f); mkdir -p fuzz-out/$$n; \
	  echo "== $$n ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 fuzz-out/$$n || exit 1; \
	done

# Install, desktop integration and other optional targets live in their own files.
include $(wildcard mk/*.mk)
