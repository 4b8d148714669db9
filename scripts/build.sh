#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything, warnings as errors, into
# build/ (SKYRAMP_BUILD_DIR sets another folder, SKYRAMP_BUILD_TYPE another build type).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build_type=${SKYRAMP_BUILD_TYPE:-RelWithDebInfo}
build_dir=${SKYRAMP_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DSKYRAMP_WERROR=ON >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
