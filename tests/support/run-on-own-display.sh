#!/usr/bin/env bash
# Runs one on-screen test program on an Xvfb display of its own, so that no two tests share
# a pointer, a keyboard focus or a window stack. Xvfb takes the first free display number
# and writes it to the pipe once it accepts connections; the server ends with this script
# (and, through the parent-death signal, even when the script is killed). -noreset keeps the
# server from resetting when its last client leaves: a test that opens the display again
# would otherwise race the reset.
# The screen is 1280 x 1024 at 24 bits, or GOO_TEST_SCREEN (WxH) wide and high.
# Usage: run-on-own-display.sh <program> [arguments...]
set -uo pipefail

readonly SERVER_START_SECONDS=60

work=$(mktemp -d)
server=
program=
finish() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkfifo "$work/display"
setpriv --pdeathsig KILL Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${GOO_TEST_SCREEN:-1280x1024}x24" \
  3>"$work/display" 2>"$work/xvfb.log" &
server=$!
if ! read -r -t "$SERVER_START_SECONDS" number <"$work/display" || [ -z "$number" ]; then
  echo "no display: Xvfb did not report a display within ${SERVER_START_SECONDS} s" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

unset XAUTHORITY
DISPLAY=":$number" "$@" &
program=$!
wait "$program"
status=$?
program=
exit "$status"
