#!/bin/sh
# Rebuilds the vehicle models in assets/vehicles from tools/vehicle-models/make_vehicles.py and the
# vehicle files in content/vehicles, with Blender in background mode. Blender is needed only here,
# not to build or test the game, so it is installed on first use rather than listed in
# scripts/debian-packages.txt. Names of vehicles limit the run: scripts/make-vehicles.sh Car5 Car10
set -e
cd "$(dirname "$0")/.."
if ! command -v blender >/dev/null 2>&1 || ! python3 -c "import numpy" 2>/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
  # The glTF exporter bundled with Blender needs numpy.
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends blender python3-numpy
fi
mkdir -p assets/vehicles
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! blender -b --factory-startup --python-exit-code 1 --python tools/vehicle-models/make_vehicles.py -- "$@" >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
grep "^make_vehicles" "$log"
