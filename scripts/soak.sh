#!/usr/bin/env bash
# The soak run, on request (not part of the test command): the sanitized game on a virtual
# display for a while with random pointer moves, clicks, keys and menu choices through the
# screens and the catalogue's levels. Fails on a crash, a sanitizer report, or, after the
# warm-up, a state of the program (the screen on top, the level, the menu music held) that
# holds more at return after return (pictures, decoded sounds, the heap beside them, resident
# memory beyond the heap, threads), or the heap beside the pictures and sounds growing by 5 %
# of the live heap across the run (tests/frontend/SOAK.md). Another seed gives the random
# player another course through the game.
#
#   scripts/soak.sh [seconds, default 1800] [warm-up seconds, default 300] [seed, default 20261212]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1800}
warm_up=${2:-300}
seed=${3:-20261212}
build_dir=build-test
# The test build's own configuration (scripts/test.sh): other flags would rebuild all of it.
CC=${CC:-clang} CXX=${CXX:-clang++} \
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
  -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DGOO_SANITIZE=ON -DGOO_WERROR=ON -DGOO_TESTS=ON \
  -DGOO_TEST_CODE_FLAGS=-O0 > /dev/null
nice cmake --build "$build_dir" -j 3 --target goo_soak goo_assets > /dev/null

# A home of its own, so the run starts as a new player and leaves the user's files alone.
home=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share"
# Stacks unwound through the libraries too (SDL's, X11's have no frame pointers), so that a step
# of the live heap is put down to the game's code that allocated it.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# SDL's sound device that plays nothing, as in the tests: the music and the effects are decoded
# and mixed on any machine, with a sound card or without.
export SDL_AUDIODRIVER=dummy

status=0
(cd "$build_dir/bin" && xvfb-run -a -s "-screen 0 1280x1024x24" ./goo_soak "$seconds" "$warm_up" "$seed") > "$log" 2>&1 || status=$?
# What held each step of a state's heap, then the run's samples, choices and verdict.
grep '^soak step:' "$log" || true
grep '^soak:' "$log"
if grep -q 'Sanitizer' "$log"; then
  echo "soak: a sanitizer reported (full log: $log)"
  grep -A 30 'Sanitizer' "$log" | head -n 60
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "soak: failed with status $status (full log: $log)"
  exit 1
fi
rm -f "$log"
echo "soak: passed"
