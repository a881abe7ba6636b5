#!/usr/bin/env bash
# Installs, adds the autostart entry and uninstalls into a scratch prefix, checking every file on the way
# and that the uninstall leaves the prefix as it was found (folders and desktop caches included);
# `cmake --install --strip` and `make install` must install the same.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

src=$1
build=$2
program=$build/tarvelle

fail() { echo "FAIL: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/install/metainfo_check.sh
. "$here/metainfo_check.sh"
for tool in make cmake desktop-file-validate appstreamcli man strip update-desktop-database; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/install-deps.sh"
done

scratch=$(mktemp -d)
aside=$(mktemp -d)  # files of the test's own, out of the scratch tree it lists
trap 'rm -rf "$scratch" "$aside"' EXIT
# Nothing may reach the real home or configuration, and a parent make's job server is not ours. The
# home and caches are aside: what the desktop tools keep there (appstreamcli's cache) is theirs.
export HOME=$aside/home XDG_CACHE_HOME=$aside/cache XDG_CONFIG_HOME=$scratch/config
unset MAKEFLAGS MFLAGS MAKELEVEL DESTDIR
mkdir -p "$HOME"
# A blank in the prefix checks the quoting of every path, the launchers' Exec line included.
prefix="$scratch/pre fix"
hicolor="$prefix/share/icons/hicolor"
sizes=(16 22 24 32 48 64 128 256)

[ -x "$program" ] || fail "no built program at '$program'"
icon=$src/ui/images/tarvelle.svg

run_make() {
  make -s -C "$src" --no-print-directory NO_BUILD=1 BUILD="$build" PREFIX="$prefix" "$@"
}
# Every file under the scratch tree, caches of the desktop tools aside (they index the whole folder).
files() {
  (cd "$scratch" && find . \( -type f -o -type l \) ! -name icon-theme.cache ! -name mimeinfo.cache | sort)
}
# Every file and folder, caches included.
everything() {
  (cd "$scratch" && find . -mindepth 1 -printf '%y %p\n' | sort)
}
expect_files() {
  local label=$1 expected=$2
  diff -u <(printf '%s' "$expected" | sort) <(files) || fail "$label: the file set differs (- expected, + found)"
}
png_size() {
  local b
  read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
validate_desktop() {
  local out
  out=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate $1: $out"
  ! grep -Eq ': (error|warning):' <<< "$out" || fail "desktop-file-validate $1: $out"
  grep -qxF "Exec=\"$prefix/bin/tarvelle\"" "$1" || fail "$1 does not start the installed program: $(grep '^Exec' "$1")"
}

# Someone else's files in the same folders must outlive the uninstall, and so must a folder that was
# there empty and a desktop cache that was there.
mkdir -p "$prefix/bin" "$prefix/share/applications" "$hicolor/48x48/apps" "$XDG_CONFIG_HOME/autostart" \
  "$prefix/share/man/man1"
touch "$prefix/bin/other" "$prefix/share/applications/other.desktop" "$hicolor/48x48/apps/other.png" \
  "$XDG_CONFIG_HOME/autostart/other.desktop"
update-desktop-database -q "$prefix/share/applications"
before=$(files)
before_all=$(everything)

# An empty prefix is refused rather than installing into /bin (DESTDIR keeps a failure here contained).
if run_make install PREFIX= DESTDIR="$scratch/stray" >/dev/null 2>&1; then
  fail "make install PREFIX= succeeded"
fi
[ ! -e "$scratch/stray" ] || fail "make install PREFIX= wrote files"

run_make install >/dev/null
installed="./pre fix/bin/tarvelle
./pre fix/share/applications/tarvelle.desktop
./pre fix/share/metainfo/tarvelle.metainfo.xml
./pre fix/share/icons/hicolor/scalable/apps/tarvelle.svg
./pre fix/share/man/man1/tarvelle.1
"
for s in "${sizes[@]}"; do installed+="./pre fix/share/icons/hicolor/${s}x${s}/apps/tarvelle.png
"; done
expect_files "make install" "$before
$installed"

# Stripped as a package strips it.
strip -o "$aside/stripped" "$program"
cmp -s "$aside/stripped" "$prefix/bin/tarvelle" || fail "the installed program is not $program stripped"
[ -x "$prefix/bin/tarvelle" ] || fail "the installed program is not executable"
cmp -s "$icon" "$hicolor/scalable/apps/tarvelle.svg" || fail "the scalable icon differs from $icon"
for s in "${sizes[@]}"; do
  png=$hicolor/${s}x${s}/apps/tarvelle.png
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  [ "$(png_size "$png")" = "${s}x${s}" ] || fail "$png is $(png_size "$png"), not ${s}x${s}"
done
validate_desktop "$prefix/share/applications/tarvelle.desktop"
# The manual page is found the way man finds it for a program on the PATH, and documents the options.
page=$(PATH="$prefix/bin:$PATH" MANPATH= man -w tarvelle 2>&1) || fail "man -w tarvelle: $page"
[ "$page" = "$prefix/share/man/man1/tarvelle.1" ] || fail "man -w tarvelle found '$page'"
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
for option in --help --version --convert --from; do
  grep -q -- "$option" <<< "$text" || fail "the manual page does not mention $option"
done
check_metainfo validate "$prefix/share/metainfo/tarvelle.metainfo.xml"

run_make install-autostart >/dev/null
expect_files "make install-autostart" "$before
$installed./config/autostart/tarvelle.desktop
"
validate_desktop "$XDG_CONFIG_HOME/autostart/tarvelle.desktop"

printf '[Visible]\nVisible au demarrage=False\n' > "$prefix/bin/tarvelle.ini"
run_make uninstall >/dev/null
expect_files "make uninstall" "$before
./pre fix/bin/tarvelle.ini
"
[ "$(cat "$prefix/bin/tarvelle.ini")" = $'[Visible]\nVisible au demarrage=False' ] || fail "tarvelle.ini was changed"
diff -u <(printf '%s\nf ./pre fix/bin/tarvelle.ini\n' "$before_all" | sort) <(everything) \
  || fail "make uninstall: the prefix is not as it was found (- before, + after)"

# Into a prefix that did not exist, then out: every folder and cache the install made goes.
mkdir "$scratch/fresh"
make -s -C "$src" --no-print-directory NO_BUILD=1 BUILD="$build" PREFIX="$scratch/fresh/opt/tarvelle" install >/dev/null
[ -f "$scratch/fresh/opt/tarvelle/share/icons/hicolor/icon-theme.cache" ] || fail "make install started no icon cache"
make -s -C "$src" --no-print-directory NO_BUILD=1 BUILD="$build" PREFIX="$scratch/fresh/opt/tarvelle" uninstall >/dev/null
[ -z "$(ls -A "$scratch/fresh")" ] || fail "make uninstall left in a fresh prefix: $(cd "$scratch/fresh" && find .)"
rmdir "$scratch/fresh"

# A second uninstall finds nothing to remove and still succeeds.
run_make uninstall >/dev/null || fail "a second make uninstall failed"

# The build's own install rules put the same files in place, the menu entry naming its own prefix.
by_make="$scratch/by make" by_cmake="$scratch/by cmake"
make -s -C "$src" --no-print-directory NO_BUILD=1 BUILD="$build" PREFIX="$by_make" install >/dev/null
cmake --install "$build" --prefix "$by_cmake" --strip >/dev/null
installed_files() { (cd "$1" && find . -type f ! -name icon-theme.cache ! -name mimeinfo.cache | sort); }
diff -u <(installed_files "$by_make") <(installed_files "$by_cmake") \
  || fail "make install and cmake --install install different files (- make, + cmake)"
while IFS= read -r f; do
  if [ "$f" = ./share/applications/tarvelle.desktop ]; then
    cmp -s <(sed "s|$by_make|PREFIX|" "$by_make/$f") <(sed "s|$by_cmake|PREFIX|" "$by_cmake/$f") \
      || fail "$f differs beyond its prefix"
  else
    cmp -s "$by_make/$f" "$by_cmake/$f" || fail "$f differs between make install and cmake --install"
  fi
done < <(installed_files "$by_make")
echo "install, autostart and uninstall: OK"
