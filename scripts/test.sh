#!/usr/bin/env bash
# The one test command: installs what is missing, checks the formatting, builds (warnings are
# errors) and runs every test through CTest. SKYRAMP_BUILD_DIR and SKYRAMP_BUILD_TYPE choose the
# build, as for scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh"
cd "${SKYRAMP_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
