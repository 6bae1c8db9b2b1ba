#!/usr/bin/env bash
# Builds MIRDANOX (installing missing Debian packages when run as root) and runs it with the
# arguments given, e.g. tools/run.sh --frontend=terminal 11 15
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensurePackages.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRDANOX_TESTS=OFF -DMIRDANOX_BENCH=OFF >/dev/null
cmake --build build/release --target mirdanox >/dev/null
exec build/release/mirdanox "$@"
