#!/usr/bin/env bash
# `make run` on an X server of its own: the window named Tarvelle shows, is the built program's,
# and SIGTERM ends the program cleanly, which ends `make run` with success. Run from the tree, with
# the test packages installed (make test-deps); `make test-fresh` runs it on a fresh machine.
set -euo pipefail

work=$(mktemp -d /tmp/tarvelle-run-XXXXXX)
xvfb=
run=
finish() {
  [ -z "$run" ] || kill "$run" 2>/dev/null || true
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "make run: $*" >&2; exit 1; }

# Xvfb on a free display of the tests' range, whose number comes once it accepts connections.
TMPDIR=$work "$(dirname "$0")/../tests/common/xvfb_on_free_display.sh" 3 -screen 0 1024x768x24 \
  -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do grep -q . "$work/display" && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
grep -q . "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY

# Its own make: a parent's job server and variables are not ours.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make --no-print-directory run >"$work/run.log" 2>&1 &
run=$!
window=
for _ in $(seq 1200); do  # the build, when there is one to do, and the start
  window=$(xdotool search --onlyvisible --name '^Tarvelle$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$run" 2>/dev/null || fail "ended before showing its window: $(cat "$work/run.log")"
  sleep 0.5
done
[ -n "$window" ] || fail "no window after 10 minutes: $(cat "$work/run.log")"
xprop -id "$window" WM_NAME WM_CLASS
pid=$(xdotool getwindowpid "$window")
[ "$(readlink "/proc/$pid/exe")" = "$(pwd)/build/tarvelle" ] \
  || fail "the window is not the built program's but $(readlink "/proc/$pid/exe")"

kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
kill -0 "$run" 2>/dev/null && fail "make run still running 10 s after SIGTERM"
status=0
wait "$run" || status=$?
run=
[ "$status" -eq 0 ] || fail "make run ended with status $status: $(cat "$work/run.log")"
echo "make run showed the window ($window) and ended on SIGTERM"
