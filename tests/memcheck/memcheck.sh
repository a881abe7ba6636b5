#!/usr/bin/env bash
# Leak check of one session of the program under valgrind: start on a private X server, a few
# conversions driven with xdotool, end with SIGTERM. Fails on any definite or indirect leak that
# the suppressions (toolkit and X libraries' one-time allocations) do not account for.
# Usage: memcheck.sh <program> [valgrind log]
set -euo pipefail

program=$(realpath "${1:?usage: memcheck.sh <program> [valgrind log]}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/tarvelle-memcheck-XXXXXX)
log=${2:-$work/valgrind.log}
xvfb_pid=
program_pid=

finish() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT

# The program keeps its settings beside itself: a copy of its own.
cp "$program" "$work/tarvelle"

# Xvfb on a free display of the tests' range, whose number comes once it accepts connections.
TMPDIR=$work "$here/../common/xvfb_on_free_display.sh" 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do grep -q . "$work/display" && break; kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
grep -q . "$work/display" || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The id of the shown main window, waiting up to a minute.
main_window() {
  local pid=$1 window=
  for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^Tarvelle$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; return 1; }
    sleep 0.5
  done
  echo "the window did not show" >&2
  return 1
}

# A first run, outside valgrind, writes the settings file (window shown at start) as a close does.
"$work/tarvelle" >"$work/first-run.log" 2>&1 &
program_pid=$!
main_window "$program_pid" >/dev/null
kill -TERM "$program_pid"
wait "$program_pid"
program_pid=
grep -q 'Visible au demarrage=True' "$work/tarvelle.ini"

# libdbus forks a helper (dbus-launch) when no session bus is set; that copy of the process is not
# the program's and is kept out of the report.
valgrind --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
  --child-silent-after-fork=yes --error-exitcode=99 --num-callers=40 --suppressions="$here/toolkit.supp" --log-file="$log" \
  "$work/tarvelle" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(main_window "$program_pid") || { cat "$log" >&2; exit 1; }

# A few conversions: the other currency (by its accelerator) and a copy of the sentence, then a
# click on the units slider's thumb gives it the focus back for its steps and coarse steps.
xdotool windowfocus --sync "$window"
send_keys() {
  for keys in "$@"; do
    xdotool key --delay 100 "$keys"
    sleep 0.3
  done
}
send_keys alt+f ctrl+d
xdotool mousemove --window "$window" 65 132 click 1
sleep 0.3
send_keys Right Right End shift+Right ctrl+Left Home Right Right Right

kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=

sed -n '/LEAK SUMMARY/,/suppressed/p;/ERROR SUMMARY/p' "$log" | sed 's/^==[0-9]*== //'
# The keys reached the program: three steps from the minimum and francs chosen, saved on SIGTERM.
grep -q '^RxSlider1_Value=3' "$work/tarvelle.ini" && grep -q '^RadioGroup1_ItemIndex=0' "$work/tarvelle.ini" \
  || { echo "memcheck: the key presses did not reach the program" >&2; exit 1; }
if [ "$status" -ne 0 ] || ! grep -q 'ERROR SUMMARY: 0 errors' "$log"; then
  echo "memcheck: failed (exit status $status); the full report:" >&2
  sed -n '/HEAP SUMMARY/,$p' "$log" >&2
  exit 1
fi
echo "memcheck: no leak of our own"
