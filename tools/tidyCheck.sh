#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every source in a build's compile_commands.json,
# a few processes at a time, and fails on any finding. clang is held to the warnings GCC gives
# for the same flags (see the top CMakeLists.txt), and warns of names reserved to the compiler
# and the library (in place of the check of that name, see .clang-tidy).
# Usage: tools/tidyCheck.sh BUILD_DIR [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
jobs=${2:-$(nproc)}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure that build first" >&2; exit 1; }
log=$(mktemp)
commands=$(mktemp -d)
trap 'rm -rf "$log" "$commands"' EXIT
status=0
# The build's commands as clang reads them: without GCC's precompiled header of the tests, which
# clang cannot load (each source is read with its own includes, so one that lacks an include
# fails here), and without the warnings only GCC knows.
python3 - "$build/compile_commands.json" "$commands/compile_commands.json" <<'PYTHON'
import json, re, sys
entries = json.load(open(sys.argv[1]))
for entry in entries:
    command = re.sub(r' -Winvalid-pch| -include \S*cmake_pch\.hxx| -Wno-stringop-\S+', '', entry['command'])
    entry['command'] = command
json.dump(entries, open(sys.argv[2], 'w'))
PYTHON
python3 -c 'import json, sys
for entry in json.load(open(sys.argv[1])): print(entry["file"])' "$commands/compile_commands.json" |
  sort -u | xargs -d '\n' -n 2 -P "$jobs" clang-tidy -p "$commands" --quiet \
    --extra-arg=-Wno-sign-conversion --extra-arg=-Wno-double-promotion --extra-arg=-Wreserved-identifier \
    >"$log" 2>&1 || status=$?
# clang's own count of the warnings it kept out (system headers) is no finding.
grep -v '^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated\.$' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above (checks and limits in .clang-tidy)" >&2
  exit 1
fi
