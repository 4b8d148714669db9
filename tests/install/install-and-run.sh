#!/usr/bin/env bash
# Installs the build to a fresh prefix and runs the installed game from another folder: it must
# find its data under the prefix, not in the source tree. Usage: install-and-run.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/skyramp-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/skyramp share/skyramp/assets/sounds/click.ogg share/skyramp/content/levels/level1.json \
  share/skyramp/content/vehicles/Car0.json share/applications/skyramp.desktop \
  share/icons/hicolor/256x256/apps/skyramp.png; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
if find "$prefix/share/skyramp" -name '*.cpp' -o -name '*.h' | grep -q .; then
  echo "source files were installed as data"; exit 1
fi
cd "$prefix"
SDL_AUDIODRIVER=dummy "$prefix/bin/skyramp" --headless --frames 2 --scene GameplayPanel --set Level=1 \
  --data-dir "$prefix/save" --log "$prefix/log.txt"
grep -q "Data: assets $prefix/share/skyramp/assets, content $prefix/share/skyramp/content" "$prefix/log.txt" ||
  { echo "the installed game did not use its installed data:"; grep "Data:" "$prefix/log.txt"; exit 1; }
if grep "not loaded" "$prefix/log.txt"; then exit 1; fi
echo "installed to $prefix and ran from there"
