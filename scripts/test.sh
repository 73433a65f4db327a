#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test headless: the on-screen tests each start an
# Xvfb display of their own (tests/support/run-on-own-display.sh), so no outer one is needed.
# Then builds the game as players build it, optimised and without sanitizers, and runs there
# again the tests that start the whole program (label "program"): a fault that the
# sanitizers' own heap hides, such as an over-read inside the uninstrumented SDL, shows there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir=build-test
# Line tables (-g1) are all that the sanitizers' reports need; with LLVM's linker they keep
# the build short on small machines. Clang with the tests' own code at -O0 (the code under
# test keeps -O1) compiles the sanitized build in about half of GCC's time. CC and CXX choose
# another compiler.
CC=${CC:-clang} CXX=${CXX:-clang++} \
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
  -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DGOO_SANITIZE=ON -DGOO_WERROR=ON -DGOO_TESTS=ON \
  -DGOO_TEST_CODE_FLAGS=-O0
cmake --build "$build_dir"
# The tests that start the program wait on its pace part of the time: half as many again as
# there are cores keep the cores busy.
ctest --test-dir "$build_dir" --output-on-failure -j "$(($(nproc) * 3 / 2))"

# The player's build (scripts/play.sh builds RelWithDebInfo): only the game, the tests that
# start it and the data they read. Line tables only, enough for a backtrace, to keep it short.
release_dir=build-release
CC=${CC:-clang} CXX=${CXX:-clang++} \
cmake -S . -B "$release_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DGOO_TESTS=ON \
  -DGOO_TEST_CODE_FLAGS=-O0
cmake --build "$release_dir" --target goo_program_tests
# These tests spend most of their time waiting on the program's own pace (62.5 updates a
# second, windows fading in and out), so two of them share a core.
ctest --test-dir "$release_dir" --output-on-failure -j "$(($(nproc) * 2))" -L '^program$'
