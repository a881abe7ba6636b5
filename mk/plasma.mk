# `make test-plasma`: the journeys on KDE Plasma 5.27 on Wayland (Debian 12), each with a whole
# Plasma session of its own. Their packages come to several hundred MB, so they have their own
# build folder and label rather than a place in `make test`.
PLASMA_BUILD ?= build-plasma

.PHONY: test-plasma

test-plasma:
	@scripts/install-deps.sh plasma
	cmake -S . -B $(PLASMA_BUILD) -DTARVELLE_WERROR=$(WERROR) -DTARVELLE_TESTS=ON \
	  -DTARVELLE_BENCH=OFF -DTARVELLE_PLASMA_E2E=ON $(CMAKE_ARGS)
	cmake --build $(PLASMA_BUILD) -j $(JOBS) --target tests_e2e
	ctest --test-dir $(PLASMA_BUILD) -L plasma --output-on-failure -j $(JOBS)
