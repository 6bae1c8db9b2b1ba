#!/usr/bin/env bash
# Builds the web page and checks it in headless Chromium against the headless front-end
# (tests/web/pageChecks.mjs), and checks the size of what a web server hosts. Prints "ok NAME" or
# "FAIL NAME" for each check, and the page's figures.
# Usage: tools/webChecks.sh HEADLESS_BINARY
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "$1")
mkdir -p build
MIRDANOX_NATIVE_BUILD=$(dirname "$binary") bash tools/web.sh --build >build/web-build.log 2>&1 || { tail -n 40 build/web-build.log; echo "FAIL the web page builds"; exit 1; }
echo "ok the web page builds"

# The page as a web server sends it, compressed: all of it below 1 MB.
total=0
for file in build/web/*; do
  [[ $file == *.gz ]] && continue
  total=$((total + $(gzip -9 -c "$file" | wc -c)))
done
echo "figure web page size, gzip: $total bytes"
if [ "$total" -lt 1000000 ]; then echo "ok the web page is below 1 MB compressed"; else echo "FAIL the web page is below 1 MB compressed"; fi

# puppeteer-core drives Debian's Chromium; it downloads no browser.
mkdir -p build/webtest
cp tests/web/package.json tests/web/package-lock.json tests/web/pageChecks.mjs tests/web/checkKit.mjs build/webtest/
cp tests/web/readerChecks.mjs tests/web/offlineChecks.mjs tests/web/layoutChecks.mjs tests/web/storeChecks.mjs \
  tests/web/floodChecks.mjs tests/web/idleChecks.mjs build/webtest/
if ! cmp -s tests/web/package-lock.json build/webtest/node_modules/.package-lock.json.copy 2>/dev/null; then
  (cd build/webtest && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp tests/web/package-lock.json build/webtest/node_modules/.package-lock.json.copy
fi

serverLog=$(mktemp)
# Served as a web host serves it: compressed, with the page's content types (tools/webServe.py).
python3 -u tools/webServe.py build/web 0 --lifetime=3600 >"$serverLog" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$serverLog"' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's|^serving on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$serverLog" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "FAIL the web page is served"; exit 1; }
cd build/webtest
status=0
node pageChecks.mjs "http://127.0.0.1:$port/" "$binary" || status=1
node readerChecks.mjs "http://127.0.0.1:$port/" "$binary" || status=1
node offlineChecks.mjs "http://127.0.0.1:$port/" ../../tools/webServe.py ../web || status=1
node layoutChecks.mjs "http://127.0.0.1:$port/" "$binary" || status=1
node storeChecks.mjs "http://127.0.0.1:$port/" "$binary" || status=1
node floodChecks.mjs "http://127.0.0.1:$port/" || status=1
node idleChecks.mjs "http://127.0.0.1:$port/" || status=1
exit "$status"
