#!/usr/bin/env bash
# Installs the build to a fresh prefix and runs the installed game from another folder: it must
# find its data under the prefix, not in the source tree, and draw a textured frame from it.
# Usage: install-and-run.sh BUILD_DIR [SOURCE_DIR]
set -euo pipefail
build=$(realpath "$1")
source_dir=${2:+$(realpath "$2")}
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

# A drawn frame reads every surface texture's pixels. Every file the game opens must lie outside
# the source and build trees, as if the checkout were gone: the game's data under the prefix,
# the rest (libraries, system fonts, the save) where the system keeps them.
if [ -n "$source_dir" ] && command -v strace >/dev/null; then
  rm -f "$prefix/log.txt"
  SDL_AUDIODRIVER=dummy strace -f -qq -e trace=open,openat -e status=successful -o "$prefix/opened.txt" \
    "$prefix/bin/skyramp" --headless --frames 5 --scene GameplayPanel --set Level=1 --data-dir "$prefix/save" \
    --log "$prefix/log.txt" --screenshot "$prefix/shot.png"
  [ -s "$prefix/shot.png" ] || { echo "the installed game drew no frame"; exit 1; }
  if grep "not loaded" "$prefix/log.txt"; then exit 1; fi
  grep -q 'textures/asphalt.png' "$prefix/opened.txt" || { echo "the frame read no surface texture"; exit 1; }
  outside=$(grep -o '"[^"]*"' "$prefix/opened.txt" | tr -d '"' | grep -E "^($source_dir|$build)/" || true)
  if [ -n "$outside" ]; then
    echo "the installed game opened files of the checkout:"; echo "$outside" | sort -u | head -20; exit 1
  fi
  misplaced=$(grep -o '"[^"]*"' "$prefix/opened.txt" | tr -d '"' |
    grep -E '\.(png|ogg|json|glb|script)$' | grep -v -E "^($prefix|/usr|/etc)/" || true)
  if [ -n "$misplaced" ]; then
    echo "the installed game read data from outside its prefix:"; echo "$misplaced" | sort -u | head -20; exit 1
  fi
fi
echo "installed to $prefix and ran from there"
