# shellcheck shell=bash disable=SC2154  # `work` is the caller's
# Sourced by the install tests: other users (uids with no account on the machine, through setpriv),
# a private X server they may all use, and the program's window driven with xdotool.
# The caller sets `work` (a scratch folder) and defines fail().

# N uids that no account or group on this machine uses.
free_uids() {
  local wanted=$1 uid=4242 found=0
  while [ "$found" -lt "$wanted" ]; do
    if ! getent passwd "$uid" >/dev/null && ! getent group "$uid" >/dev/null; then
      echo "$uid"
      found=$((found + 1))
    fi
    uid=$((uid + 1))
  done
}

# A home of its own for a uid, in a folder every uid may traverse.
make_home() {
  local uid=$1 home=$work/home-$1
  mkdir -p "$home"
  chown "$uid:$uid" "$home"
  chmod 700 "$home"
  echo "$home"
}

# The French locale of the runs below, in `work`, where every uid may read it: the tests' own
# (LOCPATH, made by the build) may lie under a folder of root's alone, as a clone in /root does;
# without it, one is made, so that nothing depends on the locales generated on the machine.
use_french_locale() {
  local made=$work/locales
  mkdir -p "$made"
  if [ -n "${LOCPATH:-}" ] && [ -d "$LOCPATH/fr_FR.UTF-8" ]; then
    cp -R "$LOCPATH/fr_FR.UTF-8" "$made/" || fail "could not copy fr_FR.UTF-8 from LOCPATH=$LOCPATH"
  else
    localedef -i fr_FR -f UTF-8 "$made/fr_FR.UTF-8" || fail "localedef could not make fr_FR.UTF-8"
  fi
  chmod -R a+rX "$made"
  LOCPATH=$made
}

# The user must get French: with the locale missing or out of the user's reach, the C library
# would fall back to C without a word.
expect_french() {
  local uid=$1 home=$2 point
  point=$(as_user "$uid" "$home" locale decimal_point 2>/dev/null) || true
  [ "$point" = , ] || fail "uid $uid gets no French locale from LOCPATH=$LOCPATH"
}

# Runs a command as UID with HOME and the French locale, and nothing else of ours in its
# environment; no session bus, so that none is started for it and left behind.
as_user() {
  local uid=$1 home=$2
  shift 2
  env -i HOME="$home" PATH=/usr/bin:/bin LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LOCPATH="$LOCPATH" \
    ${DISPLAY:+DISPLAY="$DISPLAY"} DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus \
    ${user_config_home:+XDG_CONFIG_HOME="$user_config_home"} \
    setpriv --reuid="$uid" --regid="$uid" --clear-groups -- "$@"
}
# The same in the background, the program's own pid in `started` (env and setpriv exec it).
start_as_user() {
  local uid=$1 home=$2 out=$3 err=$4
  shift 4
  env -i HOME="$home" PATH=/usr/bin:/bin LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LOCPATH="$LOCPATH" \
    ${DISPLAY:+DISPLAY="$DISPLAY"} DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus \
    setpriv --reuid="$uid" --regid="$uid" --clear-groups -- "$@" >"$out" 2>"$err" &
  started=$!
}

# Xvfb on a free display of the tests' range; without access control files, every local user may
# connect.
xvfb_pid=
start_display() {
  local helper
  helper=$(dirname "${BASH_SOURCE[0]}")/../common/xvfb_on_free_display.sh
  TMPDIR=$work "$helper" 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do grep -q . "$work/display" && break; kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
  grep -q . "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=:$(head -n1 "$work/display")
  export DISPLAY
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY
}
stop_display() {
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
  xvfb_pid=
}

# The shown main window of the program with PID, waiting up to a minute.
main_window_of() {
  local pid=$1 window=
  for _ in $(seq 120); do
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tarvelle$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$pid" 2>/dev/null || { echo "program $pid ended before showing its window" >&2; return 1; }
    sleep 0.5
  done
  echo "the window of program $pid did not show" >&2
  return 1
}

# Keys to a window, each given the time to take effect.
send_keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  for keys in "$@"; do
    xdotool key --delay 100 "$keys"
    sleep 0.5
  done
}

# Waits up to a minute for PID to end; fails the test when it does not, or ends with an error.
# A save that fails shows a box that waits for an answer, so a program still there has one.
expect_end() {
  local pid=$1 label=$2 status=0
  for _ in $(seq 120); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$pid" 2>/dev/null; then
    local windows
    windows=$(xdotool search --all --onlyvisible --pid "$pid" --name . getwindowname %@ 2>/dev/null | tr '\n' '|')
    kill -KILL "$pid" 2>/dev/null || true
    fail "$label: the program did not end after Quitter (windows: $windows)"
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$label: the program ended with status $status"
}
