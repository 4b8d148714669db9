#!/usr/bin/env bash
# Draws the map of every level (and the free-roam map) into content/levels/maps/ with
# `skyramp --level-map`, for the level README. Run after changing a level file:
#   scripts/make-level-maps.sh [path/to/skyramp]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-"$root/build/skyramp"}
out="$root/content/levels/maps"
mkdir -p "$out"
for n in $(seq 1 20); do
  "$exe" --level-map "$n" "$out/level$n.png"
done
"$exe" --level-map 0 "$out/freemode.png"
echo "maps written to $out"
