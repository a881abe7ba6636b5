#!/usr/bin/env bash
# Xvfb on a free display of the tests' own range, TARVELLE_TEST_DISPLAYS ("first-last", 100-999
# unless set), clear of the low numbers that a user's own sessions and remote logins take. Like
# Xvfb's -displayfd, it writes the number to descriptor FD once the server accepts connections; it
# ends with the server, and SIGTERM, SIGINT, HUP or the end of its caller end the server, which
# removes its socket.
# Parallel callers may pick the same number: only one server can bind the display's abstract
# socket, and the others try the next number.
# Its scratch folder goes in TMPDIR: a caller that may have to kill it points that into a folder
# of its own.
# Usage: xvfb_on_free_display.sh FD [Xvfb option...]
set -euo pipefail

usage="usage: xvfb_on_free_display.sh FD [Xvfb option...]"
fd=${1:?$usage}
shift
fail() {
  echo "xvfb_on_free_display: $*" >&2
  exit 1
}
[[ $fd =~ ^[0-9]+$ ]] || fail "$usage"
# The helper, and with it the server, ends with its caller, even one that is killed.
if [ -z "${XVFB_ON_FREE_DISPLAY_WATCHED:-}" ]; then
  XVFB_ON_FREE_DISPLAY_WATCHED=1 exec setpriv --pdeathsig TERM -- "$0" "$fd" "$@"
fi
unset XVFB_ON_FREE_DISPLAY_WATCHED
{ true >&"$fd"; } 2>/dev/null || fail "descriptor $fd is not open for writing"

range=${TARVELLE_TEST_DISPLAYS:-100-999}
[[ $range =~ ^([0-9]{1,5})-([0-9]{1,5})$ ]] || fail "TARVELLE_TEST_DISPLAYS=$range: expected first-last, as 100-999"
first=$((10#${BASH_REMATCH[1]}))
last=$((10#${BASH_REMATCH[2]}))
((first <= last)) || fail "TARVELLE_TEST_DISPLAYS=$range: the first display comes after the last"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelle-xvfb-XXXXXX")
server=
# shellcheck disable=SC2317  # run by the EXIT trap
finish() {
  if [ -n "$server" ]; then
    kill -TERM "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  # The server's own messages, for the caller's log.
  [ ! -s "$work/xvfb.log" ] || cat "$work/xvfb.log" >&2
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# A display another server holds or is starting on: its socket, or a lock naming a live process.
# A socket may be a server's in another network namespace, which the abstract socket cannot tell.
held() {
  local number=$1 pid=
  [ ! -e "/tmp/.X11-unix/X$number" ] || return 0
  [ -f "/tmp/.X$number-lock" ] || return 1
  read -r pid <"/tmp/.X$number-lock" 2>/dev/null || true
  [[ $pid =~ ^[0-9]+$ ]] && [ -d "/proc/$pid" ]
}

# Starts Xvfb on `number`: 0 once it accepts connections, 1 when another server took the number
# first; any other failure ends the script with the server's messages.
try_display() {
  local number=$1
  shift
  : >"$work/ready"
  : >"$work/xvfb.log"
  # The server ends with this script, even when the script is killed.
  setpriv --pdeathsig TERM -- Xvfb ":$number" -displayfd 3 "$@" 3>"$work/ready" >"$work/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 600); do
    [ ! -s "$work/ready" ] || return 0
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$server" 2>/dev/null; then
    fail "Xvfb on :$number did not accept connections within 30 s: $(cat "$work/xvfb.log")"
  fi
  wait "$server" 2>/dev/null || true
  server=
  grep -qE 'server already running|already active|listening sockets' "$work/xvfb.log" && return 1
  fail "Xvfb did not start on :$number: $(cat "$work/xvfb.log")"
}

for ((number = first; number <= last; number++)); do
  held "$number" && continue
  if try_display "$number" "$@"; then
    echo "$number" >&"$fd"
    exec {fd}>&-
    status=0
    wait "$server" || status=$?
    server=
    exit "$status"
  fi
done
fail "no free X display in :$first-:$last (TARVELLE_TEST_DISPLAYS=$range): every one is taken"
