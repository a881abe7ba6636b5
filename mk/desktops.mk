# `make test-gnome` and `make test-plasma`: the journeys on GNOME Shell 43 and on KDE Plasma 5.27,
# both on Wayland (Debian 12's desktops), each test with a whole session of its own. Their packages
# come to several hundred MB each, so each desktop has its own label and target rather than a place
# in `make test`. They run as root (a throwaway user, namespaces of their own).
.PHONY: test-gnome test-plasma

test-gnome:
	@scripts/install-deps.sh gnome
	@$(MAKE) --no-print-directory build-all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L e2e-gnome

test-plasma:
	@scripts/install-deps.sh plasma
	@$(MAKE) --no-print-directory build-all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L e2e-plasma
