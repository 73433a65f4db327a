#!/usr/bin/env bash
# Runs one test program from a folder of its own, made in TMPDIR and removed afterwards. The
# program finds its data in assets/ beside itself (SDL_GetBasePath), so the folder holds a hard
# link to the program and an assets/ tree of hard links to the shared one beside the original:
# the program saves by writing a new file and renaming it over the old one, which replaces the
# link in this folder only. HOME (with the preferences folder in it) and TMPDIR lie in the
# folder too, so no two runs share them, not even cases of one program run side by side.
# When the shared assets/ differs after the run (a file written in place through a link, or
# written there directly), the run fails and names what changed.
# TMPDIR must be on the file system of the program.
# Usage: run-in-own-folder.sh <program> [arguments...]
set -uo pipefail

program=$1
shift
shared=$(dirname "$program")/assets

# Path, kind, size, modification time and inode of everything in the shared tree.
listing() { find "$shared" -printf '%P %y %s %T@ %i\n' | LC_ALL=C sort; }

root=$(mktemp -d "${TMPDIR:-/tmp}/run.XXXXXX") || exit 1
child=
finish() {
  [ -n "$child" ] && kill "$child" 2>/dev/null && wait "$child" 2>/dev/null
  rm -rf "$root"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

before=$(listing)
if ! ln "$program" "$root/" || ! cp -al "$shared" "$root/assets"; then
  echo "cannot link $program and its assets into $root: not on one file system" >&2
  exit 1
fi
mkdir -p "$root/home/.local/share" "$root/tmp"
HOME=$root/home XDG_DATA_HOME=$root/home/.local/share TMPDIR=$root/tmp \
  "$root/$(basename "$program")" "$@" &
child=$!
wait "$child"
status=$?
child=
after=$(listing)
if [ "$before" != "$after" ]; then
  echo "the shared data folder $shared changed during the run (path, kind, size, time, inode):" >&2
  diff <(echo "$before") <(echo "$after") >&2
  status=1
fi
exit "$status"
