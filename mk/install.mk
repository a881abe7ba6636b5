# Installation and desktop integration: `make install`, `make install-autostart`, `make uninstall`.
# The settings file is written beside the executable, so the default prefix is one the user owns.
PREFIX       ?= $(HOME)/.local
DESTDIR      ?=
# NO_BUILD=1 installs the program already at TARVELLE_BIN without building first.
NO_BUILD     ?=
TARVELLE_BIN ?= $(BUILD)/tarvelle
ICON_SVG     ?= ui/images/tarvelle.svg
ICON_SIZES   := 16 22 24 32 48 64 128 256

bindir       = $(PREFIX)/bin
appsdir      = $(PREFIX)/share/applications
hicolordir   = $(PREFIX)/share/icons/hicolor
metainfodir  = $(PREFIX)/share/metainfo
# An unset, empty or relative XDG_CONFIG_HOME means ~/.config, as the XDG base directories say.
autostartdir = $(if $(filter /%,$(XDG_CONFIG_HOME)),$(XDG_CONFIG_HOME),$(HOME)/.config)/autostart

# Installed launchers name the program by its full path: $(PREFIX)/bin is often not on the session's PATH.
write_desktop_entry = mk/desktop-entry.sh data/tarvelle.desktop "$(bindir)/tarvelle" "$(1)"

need_prefix = $(if $(strip $(PREFIX)),,$(error PREFIX is empty: give the installation prefix, e.g. PREFIX=$$HOME/.local))

define check_install_sources
	@[ -x "$(TARVELLE_BIN)" ] || { echo "install: no program at $(TARVELLE_BIN); run 'make build' first" >&2; exit 1; }
	@[ -f "$(ICON_SVG)" ] || { echo "install: no icon at $(ICON_SVG)" >&2; exit 1; }
	@command -v rsvg-convert >/dev/null 2>&1 || { echo "install: rsvg-convert is missing (Debian package librsvg2-bin, 'make deps' installs it)" >&2; exit 1; }
endef

# Cache refreshers are optional desktop tools: a missing or failing one never fails the install.
define refresh_caches
	@if [ -z "$(DESTDIR)" ]; then \
	  if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -d "$(hicolordir)" ]; then \
	    gtk-update-icon-cache -f -t -q "$(hicolordir)" || true; fi; \
	  if command -v update-desktop-database >/dev/null 2>&1 && [ -d "$(appsdir)" ]; then \
	    update-desktop-database -q "$(appsdir)" || true; fi; \
	fi
endef

.PHONY: install install-autostart uninstall uninstall-autostart

install: $(if $(NO_BUILD),,build)
	$(need_prefix)
	$(check_install_sources)
	install -d "$(DESTDIR)$(bindir)" "$(DESTDIR)$(metainfodir)" "$(DESTDIR)$(hicolordir)/scalable/apps"
	install -m 755 "$(TARVELLE_BIN)" "$(DESTDIR)$(bindir)/tarvelle"
	$(call write_desktop_entry,$(DESTDIR)$(appsdir)/tarvelle.desktop)
	install -m 644 data/tarvelle.metainfo.xml "$(DESTDIR)$(metainfodir)/tarvelle.metainfo.xml"
	install -m 644 "$(ICON_SVG)" "$(DESTDIR)$(hicolordir)/scalable/apps/tarvelle.svg"
	@set -e; for s in $(ICON_SIZES); do \
	  d="$(DESTDIR)$(hicolordir)/$${s}x$${s}/apps"; \
	  echo "rsvg-convert -w $$s -h $$s $(ICON_SVG) -o $$d/tarvelle.png"; \
	  mkdir -p "$$d"; \
	  rsvg-convert -w $$s -h $$s -a "$(ICON_SVG)" -o "$$d/tarvelle.png.tmp"; \
	  chmod 644 "$$d/tarvelle.png.tmp"; mv -f "$$d/tarvelle.png.tmp" "$$d/tarvelle.png"; \
	done
	$(refresh_caches)
	@echo "Tarvelle installed in $(DESTDIR)$(bindir); its settings go to $(bindir)/tarvelle.ini."
	@[ -n "$(DESTDIR)" ] || [ "$$(id -u)" -ne 0 ] || \
	  echo "Note: installed as root; $(bindir) must be writable by whoever runs Tarvelle, or its settings are not saved."

install-autostart:
	$(need_prefix)
	@[ -x "$(DESTDIR)$(bindir)/tarvelle" ] || { echo "install-autostart: $(bindir)/tarvelle is not installed; run 'make install' first" >&2; exit 1; }
	$(call write_desktop_entry,$(DESTDIR)$(autostartdir)/tarvelle.desktop)

uninstall-autostart:
	rm -f "$(DESTDIR)$(autostartdir)/tarvelle.desktop"

# The settings file tarvelle.ini beside the program is the user's data: it is never removed.
uninstall: uninstall-autostart
	$(need_prefix)
	rm -f "$(DESTDIR)$(bindir)/tarvelle"
	rm -f "$(DESTDIR)$(appsdir)/tarvelle.desktop"
	rm -f "$(DESTDIR)$(metainfodir)/tarvelle.metainfo.xml"
	rm -f "$(DESTDIR)$(hicolordir)/scalable/apps/tarvelle.svg"
	rm -f $(foreach s,$(ICON_SIZES),"$(DESTDIR)$(hicolordir)/$(s)x$(s)/apps/tarvelle.png")
	$(refresh_caches)
	@[ ! -e "$(DESTDIR)$(bindir)/tarvelle.ini" ] || echo "Settings kept in $(DESTDIR)$(bindir)/tarvelle.ini."
