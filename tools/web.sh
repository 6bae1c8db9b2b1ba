#!/usr/bin/env bash
# Builds the web page with Emscripten into build/web/ (index.html and the files beside it are all
# that a web server hosts) and serves it on http://127.0.0.1:8000/ with Python's http.server.
# Usage: tools/web.sh [--build]   (--build only builds)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensurePackages.sh web
# Emscripten's tools find their JavaScript modules here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/emscripten -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/emscripten -j "$(nproc)"
rm -rf build/web
mkdir -p build/web
cp frontends/web/index.html frontends/web/page.js frontends/web/pageReader.js frontends/web/page.css build/web/
cp build/emscripten/frontends/web/mirdanox.js build/emscripten/frontends/web/mirdanox.wasm build/web/
echo "web page: build/web/"
[ "${1:-}" = --build ] && exit 0
echo "serving on http://127.0.0.1:8000/ (Ctrl+C stops)"
cd build/web
exec python3 -m http.server 8000 --bind 127.0.0.1
