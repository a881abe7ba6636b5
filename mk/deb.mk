# `make deb`: the Debian binary package, built by Debian's own tools (dpkg-buildpackage, debhelper
# and its CMake support) from a copy of the tree, so the source folder gets no build output. The
# packages land in dist/.
DEB_WORK ?= build-deb
DIST     ?= dist

.PHONY: deb test-deb

deb:
	@scripts/install-deps.sh package
	rm -rf "$(DEB_WORK)"
	mkdir -p "$(DEB_WORK)/tarvelle" "$(DIST)"
	tar -c --exclude=./.git --exclude='./build*' --exclude=./dist --exclude=./fuzz-out \
	  --exclude='./obj-*' --exclude=__pycache__ . | tar -x -C "$(DEB_WORK)/tarvelle"
	cd "$(DEB_WORK)/tarvelle" && dpkg-buildpackage --build=binary --no-sign -j$(JOBS)
	rm -f "$(DIST)"/tarvelle_*.deb "$(DIST)"/tarvelle-dbgsym_*.deb
	cp "$(DEB_WORK)"/tarvelle_*.deb "$(DEB_WORK)"/tarvelle-dbgsym_*.deb "$(DIST)/"
	rm -rf "$(DEB_WORK)"
	@ls -l "$(DIST)"/tarvelle*.deb

# Builds the package, checks it with lintian, installs it, runs it as two other users and purges
# it. It installs into the machine itself, so it runs as root (CI does), outside `make test`.
test-deb: test-deps
	tests/install/package_test.sh "$(CURDIR)"
