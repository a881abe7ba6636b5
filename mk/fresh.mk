# `make test-fresh SUITE=trixie` (or bookworm): the quick start on a machine made fresh with
# debootstrap, as root with no LANG and the clone in root's home: `make test`, then `make run` shows
# the window, then `make test-deb` checks that Debian's package. Needs root and the network; the scratch root is made anew and removed each run.
# WERROR=ON (as CI gives it) makes that build's warnings errors too.
SUITE ?= bookworm

.PHONY: test-fresh

test-fresh:
	@scripts/install-deps.sh fresh
	scripts/test-fresh.sh "$(SUITE)" "$(JOBS)" "$(WERROR)"
