#!/usr/bin/env bash
# Builds the game for the web (WebAssembly and WebGL 2) into build-web/: index.html, skyramp.js,
# skyramp.wasm and the game's data package skyramp.data. Serve the folder from any static web
# server, e.g. `python3 -m http.server -d build-web 8080`, and open http://127.0.0.1:8080/.
# Installs what it needs from Debian and builds the libraries once into build-web-deps/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/setup.sh scripts/web/debian-packages.txt
source scripts/web/env.sh
bash scripts/web/build-deps.sh

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -e build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DSKYRAMP_WEB_PREFIX="$WEB_PREFIX" >/dev/null
fi
cmake --build build-web --parallel "$WEB_JOBS"
echo "web: build-web/ is ready ($(du -sh build-web/skyramp.wasm | cut -f1) of code, $(du -sh build-web/skyramp.data | cut -f1) of data)"
