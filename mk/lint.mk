# The project's style and static checks. `make format` rewrites the sources in the style of
# .clang-format; `make lint` fails on a source not so formatted and on any clang-tidy finding
# (.clang-tidy) in the program's folders. CI runs `make lint`.
format_sources = $(shell git ls-files '*.cpp' '*.h')

.PHONY: format lint

format:
	@scripts/install-deps.sh --check lint
	clang-format -i $(format_sources)

# clang-tidy reads the compile commands of the test build.
lint: build-all
	@echo "clang-format --dry-run --Werror (every tracked source)"
	@clang-format --dry-run --Werror $(format_sources)
	run-clang-tidy -p $(BUILD) -quiet -j $(JOBS) '^$(CURDIR)/(conversion|shortcuts|settings|command_line|ui)/'
