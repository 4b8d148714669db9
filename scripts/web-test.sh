#!/usr/bin/env bash
# Tests the web build in Debian's headless Chromium: builds it (scripts/web-build.sh) and the
# desktop game when missing, serves build-web/ on 127.0.0.1, plays level 1 with the autopilot
# through the page's query string, reloads the page to find the saved keys again, compares four
# screenshots with the desktop build's and plays level 1 by touch on a phone-sized page.
# Results (screenshots, their differences in compare.md, figures) go to build-web/test-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
[ -x build/skyramp ] || bash scripts/build.sh
if ! command -v npm >/dev/null; then
  printf 'nodejs\nnpm\n' >build-web/node-packages.txt
  bash scripts/setup.sh build-web/node-packages.txt
fi
(cd web/test && npm ci --no-audit --no-fund --silent)
rm -rf build-web/test-results
node web/test/web-test.js build-web build/skyramp build-web/test-results
