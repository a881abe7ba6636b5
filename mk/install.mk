# Installation and desktop integration: `make install`, `make install-autostart`, `make uninstall`.
# `make install` runs the build's own install rules (`cmake --install`), so both install the same.
# The default prefix is the user's own; installed elsewhere (system-wide), each user's settings go to
# their own configuration folder.
PREFIX       ?= $(HOME)/.local
DESTDIR      ?=
# NO_BUILD=1 installs what the build folder already holds, without building first.
NO_BUILD     ?=

bindir       = $(PREFIX)/bin
appsdir      = $(PREFIX)/share/applications
hicolordir   = $(PREFIX)/share/icons/hicolor
metainfodir  = $(PREFIX)/share/metainfo
man1dir      = $(PREFIX)/share/man/man1
# An unset, empty or relative XDG_CONFIG_HOME means ~/.config, as the XDG base directories say.
autostartdir = $(if $(filter /%,$(XDG_CONFIG_HOME)),$(XDG_CONFIG_HOME),$(HOME)/.config)/autostart

# Installed launchers name the program by its full path: $(PREFIX)/bin is often not on the session's PATH.
write_desktop_entry = mk/desktop-entry.sh data/tarvelle.desktop "$(bindir)/tarvelle" "$(1)"

need_prefix = $(if $(strip $(PREFIX)),,$(error PREFIX is empty: give the installation prefix, e.g. PREFIX=$$HOME/.local))

# Cache refreshers are optional desktop tools: a missing or failing one never fails the install.
# At an uninstall, only a cache that is still there is refreshed (one the install started is gone).
# Caches and installed folders are for every user of the prefix, whatever the caller's umask.
define refresh_caches
	@umask 022; if [ -z "$(DESTDIR)" ]; then \
	  if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -d "$(hicolordir)" ] \
	     && [ "$(1)" != existing -o -e "$(hicolordir)/icon-theme.cache" ]; then \
	    gtk-update-icon-cache -f -t -q "$(hicolordir)" || true; fi; \
	  if command -v update-desktop-database >/dev/null 2>&1 && [ -d "$(appsdir)" ] \
	     && [ "$(1)" != existing -o -e "$(appsdir)/mimeinfo.cache" ]; then \
	    update-desktop-database -q "$(appsdir)" || true; fi; \
	fi
endef

# The folders and caches an install adds to the prefix are noted in the build folder, one record
# per installed prefix, for the uninstall to remove them and only them.
install_root   = $(DESTDIR)$(PREFIX)
install_record = $(BUILD)/install-records/$(shell printf '%s' '$(subst ','\'',$(install_root))' | md5sum | cut -c1-32)
created_by_install = \
	"$(DESTDIR)$(bindir)/" "$(DESTDIR)$(appsdir)/" "$(DESTDIR)$(metainfodir)/" "$(DESTDIR)$(man1dir)/" \
	"$(DESTDIR)$(hicolordir)/scalable/apps/" \
	$(foreach s,$(notdir $(wildcard $(BUILD)/data/icons/*x*)),"$(DESTDIR)$(hicolordir)/$(s)/apps/") \
	$(if $(DESTDIR),,"$(hicolordir)/icon-theme.cache" "$(appsdir)/mimeinfo.cache")

.PHONY: install install-autostart uninstall uninstall-autostart

install: $(if $(NO_BUILD),,build)
	$(need_prefix)
	@[ -f "$(BUILD)/cmake_install.cmake" ] || { echo "install: nothing built in $(BUILD); run 'make build' first" >&2; exit 1; }
	@mk/install-folders.sh record "$(install_record)" $(created_by_install)
	umask 022 && DESTDIR="$(DESTDIR)" cmake --install "$(BUILD)" --prefix "$(PREFIX)" --strip
	$(refresh_caches)
	@echo "Tarvelle installed in $(DESTDIR)$(bindir)."

install-autostart:
	$(need_prefix)
	@[ -x "$(DESTDIR)$(bindir)/tarvelle" ] || { echo "install-autostart: $(bindir)/tarvelle is not installed; run 'make install' first" >&2; exit 1; }
	$(call write_desktop_entry,$(DESTDIR)$(autostartdir)/tarvelle.desktop)

uninstall-autostart:
	rm -f "$(DESTDIR)$(autostartdir)/tarvelle.desktop"

# Settings files are the users' data: they are never removed, beside the program or elsewhere.
uninstall: uninstall-autostart
	$(need_prefix)
	rm -f "$(DESTDIR)$(bindir)/tarvelle"
	rm -f "$(DESTDIR)$(appsdir)/tarvelle.desktop"
	rm -f "$(DESTDIR)$(metainfodir)/tarvelle.metainfo.xml"
	rm -f "$(DESTDIR)$(hicolordir)"/*/apps/tarvelle.png "$(DESTDIR)$(hicolordir)/scalable/apps/tarvelle.svg"
	rm -f "$(DESTDIR)$(man1dir)/tarvelle.1"
	@mk/install-folders.sh undo "$(install_record)"
	$(call refresh_caches,existing)
	@[ ! -e "$(DESTDIR)$(bindir)/tarvelle.ini" ] || echo "Settings kept in $(DESTDIR)$(bindir)/tarvelle.ini."
