#!/usr/bin/env bash
# The Debian package end to end: `make deb`, lintian with no error and no warning, its contents,
# `apt-get install`, two other users (uids with no account, through setpriv) running it at the same
# time with settings of their own, root running it in the face it was laid out in and writing
# nothing beside it, then a purge that leaves no file of it behind. It installs into
# this machine, so it needs root; it prints the package's size and lintian's whole output.
# Usage: package_test.sh SOURCE_DIR
set -euo pipefail

src=$(cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
for tool in make lintian dpkg-deb apt-get appstreamcli desktop-file-validate Xvfb xdotool setpriv readelf strace; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/install-deps.sh test"
done
! dpkg-query -W -f='${Status}' tarvelle 2>/dev/null | grep -q 'ok installed' \
  || fail "a tarvelle package is installed already; this test installs and purges its own"

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/install/other_users.sh
. "$here/other_users.sh"
# shellcheck source=tests/install/metainfo_check.sh
. "$here/metainfo_check.sh"
read -r uid_a uid_b <<< "$(free_uids 2 | tr "\n" " ")"
work=$(mktemp -d /tmp/tarvelle-package-XXXXXX)
chmod 755 "$work"
pids=()
installed=
earlier=  # root's settings beside /usr/bin/tarvelle, as the package's first version left them
finish() {
  [ -z "$earlier" ] || rm -f /usr/bin/tarvelle.ini
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  stop_display
  for uid in "$uid_a" "$uid_b"; do
    if [ "$(stat -c %u "/tmp/tarvelle-$uid" 2>/dev/null)" = "$uid" ]; then rm -rf "/tmp/tarvelle-$uid"; fi
  done
  [ -z "$installed" ] || apt-get purge -y -q tarvelle >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT
unset MAKEFLAGS MFLAGS MAKELEVEL
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"; }

# 1. The package, built by Debian's tools, and what lintian says of it.
tree_state() { if [ -e "$src/.git" ]; then git -C "$src" status --porcelain --untracked-files=all; fi; }
tree_before=$(tree_state)
make -C "$src" --no-print-directory deb >"$work/deb.log" 2>&1 || { tail -n 40 "$work/deb.log" >&2; fail "make deb"; }
debs=("$src"/dist/tarvelle_*.deb)
{ [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "make deb left ${#debs[@]} packages in dist/: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
[ "$(tree_state)" = "$tree_before" ] || { tree_state >&2; fail "make deb left files in the source tree"; }
lint=$(lintian --display-info "$deb" 2>&1) || fail "lintian: $lint"
echo "lintian --display-info: ${lint:-(nothing)}"
! grep -qE '^[EW]: ' <<< "$lint" || fail "lintian reports errors or warnings"

# 2. Its contents: the program stripped, the menu entry, icons, metainfo, manual page; dependencies
# from the libraries it links.
mkdir "$work/contents"
dpkg-deb -x "$deb" "$work/contents"
for f in usr/bin/tarvelle usr/share/applications/tarvelle.desktop usr/share/metainfo/tarvelle.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/tarvelle.svg usr/share/icons/hicolor/48x48/apps/tarvelle.png \
  usr/share/man/man1/tarvelle.1.gz usr/share/doc/tarvelle/copyright; do
  [ -f "$work/contents/$f" ] || fail "the package has no /$f"
done
! readelf -S "$work/contents/usr/bin/tarvelle" | grep -qE '\.symtab|\.debug_' || fail "/usr/bin/tarvelle is not stripped"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<< "$depends" || fail "Depends does not come from the linked libraries: $depends"
# The face the window is laid out in: Liberation Sans 2 (fonts-liberation from Debian 13 on,
# fonts-liberation2 before).
grep -qF 'fonts-liberation (>= 1:2) | fonts-liberation2' <<< "$depends" || fail "Depends names no Liberation Sans 2: $depends"
grep -qxF 'Exec=/usr/bin/tarvelle' "$work/contents/usr/share/applications/tarvelle.desktop" \
  || fail "the menu entry does not start /usr/bin/tarvelle"
out=$(desktop-file-validate "$work/contents/usr/share/applications/tarvelle.desktop" 2>&1) || fail "desktop-file-validate: $out"
# The metainfo as lintian validates it (its one override is of that check's findings, so they are
# checked here), and on its own.
check_metainfo validate-tree "$work/contents"
check_metainfo validate "$work/contents/usr/share/metainfo/tarvelle.metainfo.xml"
grep -q '<release version="1.0.0"' "$work/contents/usr/share/metainfo/tarvelle.metainfo.xml" \
  || fail "the metainfo lists no release"

# 3. Installed the way users install a downloaded package.
leftovers() { find /usr /etc /var/lib/dpkg/info -name '*tarvelle*' 2>/dev/null | sort; }
before=$(leftovers)
installed=1
apt_get install "$deb" >"$work/apt.log" 2>&1 || fail "apt-get install: $(tail -n 20 "$work/apt.log")"
files=$(dpkg-query -L tarvelle)
[ -x /usr/bin/tarvelle ] || fail "no /usr/bin/tarvelle after apt-get install"

# 4. Two users run it at the same time, each with their own settings: one chooses Franc, the other
# unticks "Visible Démarrage"; each ends with "Quitter".
home_a=$(make_home "$uid_a")
home_b=$(make_home "$uid_b")
use_french_locale
expect_french "$uid_a" "$home_a"
expect_french "$uid_b" "$home_b"
start_display
start_as_user "$uid_a" "$home_a" "$work/a.out" "$work/a.err" /usr/bin/tarvelle
pid_a=$started
pids+=("$pid_a")
start_as_user "$uid_b" "$home_b" "$work/b.out" "$work/b.err" /usr/bin/tarvelle
pid_b=$started
pids+=("$pid_b")
window_a=$(main_window_of "$pid_a") || fail "the first user's window: $(cat "$work/a.err")"
window_b=$(main_window_of "$pid_b") || fail "the second user's window: $(cat "$work/b.err")"
[ "$window_a" != "$window_b" ] || fail "both users got the same window"
send_keys "$window_a" alt+f
send_keys "$window_b" alt+v
send_keys "$window_a" alt+q
expect_end "$pid_a" "the first user"
send_keys "$window_b" alt+q
expect_end "$pid_b" "the second user"
pids=()

settings_a=$home_a/.config/tarvelle/tarvelle.ini
settings_b=$home_b/.config/tarvelle/tarvelle.ini
for s in "$settings_a" "$settings_b"; do [ -f "$s" ] || fail "no settings file $s"; done
[ "$(stat -c %u "$settings_a")" = "$uid_a" ] && [ "$(stat -c %u "$settings_b")" = "$uid_b" ] \
  || fail "a settings file does not belong to its user"
grep -qx 'RadioGroup1_ItemIndex=0' "$settings_a" && grep -qx 'Visible au demarrage=True' "$settings_a" \
  || fail "the first user's settings: $(cat "$settings_a")"
grep -qx 'RadioGroup1_ItemIndex=1' "$settings_b" && grep -qx 'Visible au demarrage=False' "$settings_b" \
  || fail "the second user's settings: $(cat "$settings_b")"
got_a=$(as_user "$uid_a" "$home_a" /usr/bin/tarvelle --convert 100 2>&1) || fail "--convert: $got_a"
got_b=$(as_user "$uid_b" "$home_b" /usr/bin/tarvelle --convert 100 2>&1) || fail "--convert: $got_b"
[ "$got_a" = "100,00 Franc(s) = 15,24 Euro(s)" ] || fail "the first user's --convert 100 printed '$got_a'"
[ "$got_b" = "100,00 Euro(s) = 655,96 Franc(s)" ] || fail "the second user's --convert 100 printed '$got_b'"
[ ! -e /usr/bin/tarvelle.ini ] || fail "a settings file was written beside /usr/bin/tarvelle"

# 5. Root runs it too: its settings go to its own configuration folder, never beside the program in
# /usr/bin, which dpkg would not own; the window draws its amounts in the face of the package that
# the dependency on Liberation Sans brings.
root_home=$work/root-home
mkdir -m 700 "$root_home"
root_settings=$root_home/.config/tarvelle/tarvelle.ini
root_env=(HOME="$root_home" PATH=/usr/bin:/bin LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LOCPATH="$LOCPATH"
  DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus)
beside_program() { find /usr/bin -maxdepth 1 -name 'tarvelle*' ! -path /usr/bin/tarvelle | sort; }
help=$(env -i "${root_env[@]}" /usr/bin/tarvelle --help 2>&1) || fail "root's --help: $help"
grep -qxF "Les vôtres$(printf '\302\240'): $root_settings" <<< "$help" || fail "root's --help names another settings file: $help"
# env and then strace exec in the background's own process: the program is its child.
env -i "${root_env[@]}" strace -f -qq -e trace=openat -e signal=none -o "$work/root.trace" /usr/bin/tarvelle \
  >"$work/root.out" 2>"$work/root.err" &
pid_root=$!
pids+=("$pid_root")
program_root=
for _ in $(seq 100); do
  program_root=$(pgrep -P "$pid_root" -x tarvelle || true)
  [ -n "$program_root" ] && break
  sleep 0.1
done
[ -n "$program_root" ] || fail "root's run did not start: $(cat "$work/root.err")"
window_root=$(main_window_of "$program_root") || fail "root's window: $(cat "$work/root.err")"
send_keys "$window_root" alt+f alt+q
expect_end "$pid_root" "root"
pids=()
[ -f "$root_settings" ] || fail "no settings file in root's configuration folder; stderr: $(cat "$work/root.err")"
grep -qx 'RadioGroup1_ItemIndex=0' "$root_settings" || fail "root's choice of Franc was not saved: $(cat "$root_settings")"
[ -z "$(beside_program)" ] || fail "root's run wrote beside the program: $(beside_program)"
face=$(grep -o '"[^"]*/LiberationSans-Regular\.ttf"' "$work/root.trace" | tr -d '"' | head -n1)
[ -n "$face" ] || fail "the window opened no Liberation Sans: $(grep -o '"[^"]*\.[ot]tf"' "$work/root.trace" | sort -u | tr '\n' ' ')"
owner=$(dpkg-query -S "$(readlink -f "$face")" | cut -d: -f1)
grep -qw -- "$owner" <<< "$depends" || fail "the window's face $face comes from $owner, which the package does not depend on"
echo "root's window drew in $face ($owner)"

# Root's settings as the package's first version kept them, beside the program, carry over into
# root's own file at the next start, and stay where they were, unchanged.
earlier=1
cp "$root_settings" /usr/bin/tarvelle.ini
later_home=$work/root-home-later
mkdir -m 700 "$later_home"
got=$(env -i "${root_env[@]}" HOME="$later_home" /usr/bin/tarvelle --convert 100 2>&1) || fail "root's --convert: $got"
[ "$got" = "100,00 Franc(s) = 15,24 Euro(s)" ] || fail "root's --convert 100 after an earlier version printed '$got'"
cmp -s "$root_settings" "$later_home/.config/tarvelle/tarvelle.ini" || fail "root's earlier settings were not carried over"
cmp -s "$root_settings" /usr/bin/tarvelle.ini || fail "root's earlier settings beside the program changed"
rm /usr/bin/tarvelle.ini
earlier=

# 6. The purge leaves no file of the package.
apt_get purge tarvelle >>"$work/apt.log" 2>&1 || fail "apt-get purge: $(tail -n 20 "$work/apt.log")"
installed=
while IFS= read -r f; do
  [ -d "$f" ] || [ ! -e "$f" ] || fail "$f is left after the purge"
done <<< "$files"
after=$(leftovers)
[ "$after" = "$before" ] || fail "files of the package are left after the purge: $(diff <(echo "$before") <(echo "$after"))"
echo "package built, checked, installed, used by two users at once and purged: OK"
