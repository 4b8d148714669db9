#!/usr/bin/env bash
# Fails when a game source file or a platform/ module is missing from docs/feature-map.md, so a
# file added later is mapped in the same change. A game file counts as mapped when its path
# (with or without .cpp/.h) appears in the map; a module when "platform/NAME/" does.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
map="$root/docs/feature-map.md"
[[ -f $map ]] || { echo "feature map not found: $map" >&2; exit 1; }
cd "$root"
missing=0
for stem in $(find app core driving vehicle results menus services content -name '*.cpp' -o -name '*.h' |
    sed -E 's/\.(cpp|h)$//' | sort -u); do
    if ! grep -qE "(^|[^A-Za-z0-9_/])${stem}(\.cpp|\.h)?([^A-Za-z0-9_/]|$)" "$map"; then
        echo "not in docs/feature-map.md: $stem (.cpp/.h)"
        missing=1
    fi
done
for module in $(find platform -mindepth 1 -maxdepth 1 -type d | sort); do
    if ! grep -qF "$module/" "$map"; then
        echo "not in docs/feature-map.md: the module $module/"
        missing=1
    fi
done
exit $missing
