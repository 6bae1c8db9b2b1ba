#!/usr/bin/env bash
# Builds MIRDANOX and runs every test: the normal build with warnings as errors, clang-tidy over
# its sources, a build of the program with CMake's default generator, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then the web page in headless
# Chromium, then the fuzz targets for a bounded time, then the Debian package and the program
# installed from it. Installs missing Debian packages when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensurePackages.sh test
jobs=$(nproc)
passed=0
failed=0
skipped=0

# Runs the tests of one build and adds its counts to the summary.
runTests() {
  local log
  log=$(mktemp)
  local status=0
  ctest --test-dir "$1" --output-on-failure -j "$jobs" | tee "$log" || status=$?
  local total bad notRun
  total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
  bad=$(sed -n 's/.*, \([0-9]*\) tests failed out of .*/\1/p' "$log" | tail -n 1)
  notRun=$(grep -c '\*\*\*Skipped' "$log" || true)
  rm -f "$log"
  passed=$((passed + ${total:-0} - ${bad:-0} - notRun))
  failed=$((failed + ${bad:-0}))
  skipped=$((skipped + notRun))
  return "$status"
}

# Runs a script of checks that prints "ok NAME" or "FAIL NAME" for each and adds them to the summary.
runChecks() {
  local log
  log=$(mktemp)
  local status=0
  "$@" | tee "$log" || status=$?
  passed=$((passed + $(grep -c '^ok ' "$log" || true)))
  failed=$((failed + $(grep -c '^FAIL ' "$log" || true)))
  rm -f "$log"
  return "$status"
}

echo "== layout (.clang-format)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== normal build"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRDANOX_WERROR=ON >/dev/null
cmake --build build/ci -j "$jobs"
runTests build/ci

echo "== clang-tidy (.clang-tidy)"
bash tools/tidyCheck.sh build/ci "$jobs"

# The program and its icons, as `cmake -S . -B build && cmake --build build` makes them.
echo "== default generator"
cmake -S . -B build/defaultGenerator -DMIRDANOX_TESTS=OFF -DMIRDANOX_BENCH=OFF >/dev/null
cmake --build build/defaultGenerator -j "$jobs" --target mirdanox mirdanox_icon_files >/dev/null

echo "== sanitizer build (address, undefined)"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRDANOX_WERROR=ON -DMIRDANOX_SANITIZE=ON \
  -DMIRDANOX_BENCH=OFF -DMIRDANOX_WINDOW=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
runTests build/sanitize

echo "== web page (Emscripten, headless Chromium)"
runChecks bash tools/webChecks.sh build/ci/mirdanox

if [ -x fuzz/run ]; then
  echo "== fuzzing"
  bash fuzz/run
fi

echo "== Debian package"
DEB_BUILD_OPTIONS=nocheck bash tools/package.sh >build/package.log 2>&1 || { tail -n 40 build/package.log; exit 1; }
runChecks bash packaging/checkPackage.sh

echo "tests: $passed passed, $failed failed, $skipped skipped"
