#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGOO_TESTS=OFF
cmake --build build --target goo
exec build/bin/goo "$@"
