# Sourced by the web scripts: where the web build keeps its tools' cache and its libraries, and the
# settings Debian's Emscripten needs.
SKYRAMP_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Libraries built for the web, reused by every later build (delete the folder to start over).
WEB_DEPS="${SKYRAMP_WEB_DEPS:-$SKYRAMP_ROOT/build-web-deps}"
WEB_PREFIX="$WEB_DEPS/prefix"
# Debian's Emscripten ships a frozen, read-only cache; the libraries it builds on demand (libc++
# with exceptions off, the GL layer, ...) need a writable copy.
export EM_CACHE="$WEB_DEPS/em-cache"
export EM_FROZEN_CACHE=0
# Its JavaScript optimiser loads acorn from Debian's node-acorn.
export NODE_PATH=/usr/share/nodejs
WEB_JOBS="${SKYRAMP_WEB_JOBS:-8}"
