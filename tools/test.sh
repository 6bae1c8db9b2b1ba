#!/usr/bin/env bash
# Builds MIRDANOX and runs every test: the normal build with warnings as errors, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for a
# bounded time. Installs missing Debian packages when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensurePackages.sh test
jobs=$(nproc)

echo "== normal build"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRDANOX_WERROR=ON >/dev/null
cmake --build build/ci -j "$jobs"
ctest --test-dir build/ci --output-on-failure -j "$jobs"

echo "== sanitizer build (address, undefined)"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRDANOX_WERROR=ON -DMIRDANOX_SANITIZE=ON \
  -DMIRDANOX_BENCH=OFF -DMIRDANOX_WINDOW=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

if [ -x fuzz/run ]; then
  echo "== fuzzing"
  bash fuzz/run
fi
