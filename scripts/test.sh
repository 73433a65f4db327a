#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test headless: the on-screen tests each start an
# Xvfb display of their own (tests/support/run-on-own-display.sh), so no outer one is needed.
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
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
