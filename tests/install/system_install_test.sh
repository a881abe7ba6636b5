#!/usr/bin/env bash
# A system-wide install as an administrator makes one: `make install` as root into a root-owned
# prefix. Another user (a uid with no account, through setpriv) then runs the program there,
# through its window and --convert: the settings are that user's own, under their configuration
# folder, the close shows no box, and nothing is written beside the program, where root's own
# settings file is neither read nor changed.
# Usage: system_install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

src=$1
build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing for other users and running as one needs root"; exit 77; }
for tool in make Xvfb xdotool setpriv readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/install-deps.sh test"
done

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/install/other_users.sh
. "$here/other_users.sh"
uid=$(free_uids 1)
program_pid=
work=$(mktemp -d /tmp/tarvelle-system-install-XXXXXX)
chmod 755 "$work"  # every uid reaches the prefix, as under /usr/local
finish() {
  [ -z "$program_pid" ] || kill -KILL "$program_pid" 2>/dev/null || true
  stop_display
  # The single-instance folder the other user's runs made (they have no /run/user folder).
  if [ "$(stat -c %u "/tmp/tarvelle-$uid" 2>/dev/null)" = "$uid" ]; then rm -rf "/tmp/tarvelle-$uid"; fi
  rm -rf "$work"
}
trap finish EXIT

# Root's own home and configuration stay out of the real ones, and a parent make's job server is not ours.
export HOME=$work/root-home XDG_CONFIG_HOME=$work/root-config
unset MAKEFLAGS MFLAGS MAKELEVEL DESTDIR
prefix=$work/usr
program=$prefix/bin/tarvelle

# 1. `make install` as root: no advice to open a program folder to its users; a stripped program.
said=$(make -C "$src" --no-print-directory -s NO_BUILD=1 BUILD="$build" PREFIX="$prefix" install 2>&1) \
  || fail "make install: $said"
! grep -qiE 'writ|chmod' <<< "$said" || fail "make install as root gives advice: $said"
[ "$(stat -c %U "$prefix/bin")" = root ] || fail "$prefix/bin does not belong to root"
! readelf -S "$program" | grep -qE '\.symtab|\.debug_' || fail "the installed program is not stripped"

# 2. Root's own settings beside the program, which another user's runs must neither read nor write:
# its currency and rate would give another conversion.
printf '[Visible]\nVisible au demarrage=True\n[Tarvix]\nRadioGroup1_ItemIndex=1\nEdit1_Text=1,00000\n' \
  > "$prefix/bin/tarvelle.ini"
chmod 644 "$prefix/bin/tarvelle.ini"
snapshot() { find "$prefix" -printf '%p %s %T@ %u %m\n' | sort; }
before=$(snapshot)

# 3. The window, as the other user: a first run shows it; Franc is chosen with its key and
# "Quitter" ends the program (no notification area here), which saves.
home=$(make_home "$uid")
use_french_locale
expect_french "$uid" "$home"
start_display
start_as_user "$uid" "$home" "$work/window.out" "$work/window.err" "$program"
program_pid=$started
window=$(main_window_of "$program_pid") || fail "the other user's window: $(cat "$work/window.err")"
send_keys "$window" alt+f alt+q
expect_end "$program_pid" "the other user's window"
program_pid=

settings=$home/.config/tarvelle/tarvelle.ini
[ -f "$settings" ] || fail "no settings file in the other user's configuration folder; stderr: $(cat "$work/window.err")"
[ "$(stat -c %u "$settings")" = "$uid" ] || fail "$settings does not belong to the other user"
[ "$(stat -c %a "$(dirname "$settings")")" = 700 ] || fail "the settings folder is not private to its user"
grep -qx 'RadioGroup1_ItemIndex=0' "$settings" || fail "the choice of Franc was not saved: $(cat "$settings")"
grep -qx 'Edit1_Text=6,55957' "$settings" || fail "a first run's rate was not saved: $(cat "$settings")"
! grep -q '^tarvelle:' "$work/window.err" || fail "the program complained: $(cat "$work/window.err")"

# 4. --convert reads the same file as the window.
got=$(as_user "$uid" "$home" "$program" --convert 100 2>&1) || fail "--convert: $got"
[ "$got" = "100,00 Franc(s) = 15,24 Euro(s)" ] || fail "--convert 100 printed '$got'"
# ... and follows XDG_CONFIG_HOME: there, no file yet is a first run (euros), and nothing is created.
got=$(user_config_home=$home/elsewhere as_user "$uid" "$home" "$program" --convert 100 2>&1) \
  || fail "--convert with XDG_CONFIG_HOME: $got"
[ "$got" = "100,00 Euro(s) = 655,96 Franc(s)" ] || fail "--convert 100 with XDG_CONFIG_HOME printed '$got'"
[ ! -e "$home/elsewhere" ] || fail "--convert created $home/elsewhere"

# 5. Nothing beside the program changed: no file added, root's settings untouched.
diff -u <(echo "$before") <(snapshot) || fail "the prefix changed while the other user ran the program"
echo "system-wide install used by another user: OK"
