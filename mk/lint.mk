# The project's style and static checks. `make format` rewrites the sources in the style of
# .clang-format; `make lint` fails on a source not so formatted, on any clang-tidy finding
# (.clang-tidy) in the program's folders and on a commit subject too long for `git log --oneline`
# (`make lint-commits`). CI runs `make lint`.
format_sources = $(shell git ls-files '*.cpp' '*.h')

.PHONY: format lint lint-commits

format:
	@scripts/install-deps.sh --check lint
	clang-format -i $(format_sources)

# Subjects of the commits made since the rule began; git alone, no build.
lint-commits:
	@scripts/check-commit-subjects.sh

# clang-tidy reads the compile commands of the test build.
lint: lint-commits build-all
	@echo "clang-format --dry-run --Werror (every tracked source)"
	@clang-format --dry-run --Werror $(format_sources)
	run-clang-tidy -p $(BUILD) -quiet -j $(JOBS) '^$(CURDIR)/(conversion|shortcuts|settings|command_line|ui)/'
