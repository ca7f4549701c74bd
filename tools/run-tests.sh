#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test with ctest.
#
#   bash tools/run-tests.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

bash "$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"

cd "$build"
ctest --output-on-failure -j "$(nproc)"
