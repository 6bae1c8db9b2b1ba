#!/usr/bin/env bash
# Builds MIRDANOX and runs every test, in phases:
#   layout       clang-format over the sources
#   files        no save or export of the program is tracked by git
#   build        the normal build (GCC, warnings are errors)       -> build/ci
#   tests        its tests
#   lint         clang-tidy over its sources (.clang-tidy, tests/.clang-tidy)
#   sanitize     the tests and the fuzz targets built with clang, AddressSanitizer and
#                UndefinedBehaviorSanitizer                         -> build/sanitize
#   sanitized    its tests
#   fuzz         each fuzz target on its corpus and a bounded search (fuzz/run)
#   page         the web page built with Emscripten and checked in headless Chromium
#   package      the Debian package, built with CMake's default generator, and the program
#                installed from it
# Each phase writes its output to build/logs/PHASE.log; a phase that fails shows its log, and the
# command ends with a line naming it. The page and the package run side by side, and beside the
# rest where there are cores for it. Installs missing Debian packages when run as root.
# Usage: tools/test.sh [PHASE …]   (the phases named only, for example `tools/test.sh build tests`)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensurePackages.sh test
jobs=$(nproc)
logs=build/logs
mkdir -p "$logs"
started=$(date +%s)
passed=0
failed=0
skipped=0
timings=()
failedPhases=()
wanted=("$@")

wants() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local name
  for name in "${wanted[@]}"; do [ "$name" = "$1" ] && return 0; done
  return 1
}

# What of a log to show when its phase failed: the build's progress lines and the passed tests
# left out, the last 400 lines of the rest.
showFailure() {
  grep -Ev '^\[[0-9]+/[0-9]+\] |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed |^ok |^figure ' "$1" | tail -n 400 || true
}

# Adds what a phase's log counted: ctest's summary lines, or "ok NAME" / "FAIL NAME" lines.
addCounts() {
  local log=$1 total bad notRun
  total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | awk '{s+=$1} END {print s+0}')
  bad=$(sed -n 's/.*, \([0-9]*\) tests failed out of .*/\1/p' "$log" | awk '{s+=$1} END {print s+0}')
  notRun=$(grep -c '\*\*\*Skipped' "$log" || true)
  passed=$((passed + total - bad - notRun + $(grep -c '^ok ' "$log" || true)))
  failed=$((failed + bad + $(grep -c '^FAIL ' "$log" || true)))
  skipped=$((skipped + notRun))
}

# Ends a phase that ran into its log: the counts, the time, and on failure the log itself.
finishPhase() {
  local name=$1 status=$2 seconds=$3 log=$logs/$1.log
  addCounts "$log"
  timings+=("$(printf '%-10s %4d s  %s' "$name" "$seconds" "$([ "$status" -eq 0 ] && echo ok || echo FAILED)")")
  if [ "$status" -eq 0 ]; then
    echo "== $name: ok in $seconds s"
  else
    echo "== $name: FAILED in $seconds s (exit status $status); its log, $log:"
    showFailure "$log"
    failedPhases+=("$name")
  fi
}

# Runs one phase in the foreground: phase NAME COMMAND …
phase() {
  local name=$1
  shift
  wants "$name" || return 0
  local begin status=0
  begin=$(date +%s)
  echo "== $name …"
  "$@" >"$logs/$name.log" 2>&1 || status=$?
  finishPhase "$name" "$status" $(($(date +%s) - begin))
  return "$status"
}

# Starts a phase in the background; `joinPhases` waits for those started. The page's checks and
# the package's build spend much of their time on one core (the browser's script, lintian,
# debhelper's steps), so the two go side by side even on two cores; beside the builds, which take
# every core, they go only where there are cores to spare.
background=()
declare -A backgroundPid
phaseBeside() {
  local name=$1
  shift
  wants "$name" || return 0
  echo "== $name … (beside the others)"
  (
    begin=$(date +%s)
    status=0
    "$@" >"$logs/$name.log" 2>&1 || status=$?
    echo "$status $(($(date +%s) - begin))" >"$logs/$name.result"
  ) &
  backgroundPid[$name]=$!
  background+=("$name")
}
# Waits for the background phases named (all of them when none is named) and reports each.
joinPhases() {
  local names=("$@") name status seconds result=0 left=()
  [ ${#names[@]} -gt 0 ] || names=("${background[@]}")
  for name in "${background[@]}"; do
    if [[ " ${names[*]} " == *" $name "* ]]; then
      wait "${backgroundPid[$name]}" || true
      read -r status seconds <"$logs/$name.result"
      finishPhase "$name" "$status" "$seconds"
      [ "$status" -eq 0 ] || result=1
    else
      left+=("$name")
    fi
  done
  background=("${left[@]}")
  return "$result"
}

summary() {
  local status=$?
  [ ${#background[@]} -eq 0 ] || joinPhases || true
  echo
  echo "phases (on $jobs processors, $(($(date +%s) - started)) s in all):"
  printf '  %s\n' "${timings[@]}"
  if [ ${#failedPhases[@]} -gt 0 ]; then
    echo "FAILED phase: ${failedPhases[*]} (the log of each is above and in $logs/)"
    status=1
  fi
  echo "tests: $passed passed, $failed failed, $skipped skipped"
  exit "$status"
}
trap summary EXIT

layout() { git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror; }

# A save or an export left in the checkout and committed would take a user's first number.
noProgramFiles() {
  local found
  found=$(git ls-files | grep -E '(^|/)(PAD[^/]*\.[^/]*|MIRDANOX\.DOC)$' || true)
  if [ -n "$found" ]; then
    echo "FAIL no save or export of the program is tracked: $found"
    return 1
  fi
  echo "ok no save or export of the program is tracked"
}

# Line tables are all the debug information a failure's backtrace needs, at a third less compile time.
normalBuild() {
  cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DMIRDANOX_WERROR=ON -DMIRDANOX_TESTS=ON &&
    cmake --build build/ci -j "$jobs"
}

# With the fuzz targets, so that they share this build. The program's code is optimised (-O2: the
# sanitized calc tests run in half the time they take at -O1, for a fifth more compile time); the
# tests' own code is not, which halves its compile time.
sanitizeBuild() {
  cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O2 -gline-tables-only" \
    -DCMAKE_C_FLAGS_DEBUG="-O2 -gline-tables-only" -DMIRDANOX_WERROR=ON -DMIRDANOX_SANITIZE=ON \
    -DMIRDANOX_FUZZ=ON -DMIRDANOX_TESTS=ON -DMIRDANOX_TEST_CODE_FLAGS=-O0 -DMIRDANOX_BENCH=OFF -DMIRDANOX_WINDOW=OFF &&
    cmake --build build/sanitize -j "$jobs"
}

runTests() { ctest --test-dir "$1" --output-on-failure -j "$((jobs + 2))"; }

# Unoptimised: the phase proves the packaging (the build with CMake's default generator, the
# files, lintian, the installed program), while the optimised program is the build phase's; -O0
# takes a third less time.
package() {
  DEB_BUILD_OPTIONS="nocheck noopt" bash tools/package.sh && bash packaging/checkPackage.sh
}

phase layout layout
phase files noProgramFiles
phase build normalBuild
phaseBeside page bash tools/webChecks.sh build/ci/mirdanox
phaseBeside package package
# On a few cores the package's build, which takes them all, ends before the tests begin; the
# page's checks, which after its build use about one core and wait on the browser's clock for the
# rest, go on beside the tests and the lint.
[ "$jobs" -ge 6 ] || joinPhases package
phase tests runTests build/ci
phase lint bash tools/tidyCheck.sh build/ci "$jobs"
phase sanitize sanitizeBuild
phase sanitized runTests build/sanitize
phase fuzz bash fuzz/run --build=build/sanitize
joinPhases
