#!/usr/bin/env bash
# Prints every symbol a platform library needs that a game library defines; fails when there is
# one (the engine must not call into the game). Usage: platform-symbols.sh BUILD_DIR
set -euo pipefail
build=$1
game=$(mktemp)
needed=$(mktemp)
trap 'rm -f "$game" "$needed"' EXIT
for lib in skyramp_game skyramp_content skyramp_app; do
  nm --defined-only --format=posix "$build/lib$lib.a" 2>/dev/null | awk 'NF >= 2 && $2 ~ /[TDBRVW]/ {print $1}'
done | sort -u >"$game"
for lib in skyramp_engine skyramp_physics skyramp_render skyramp_ui skyramp_services_platform; do
  nm --undefined-only --format=posix "$build/lib$lib.a" | awk '{print $1}'
done | sort -u >"$needed"
[ -s "$game" ] || { echo "no game symbols found in $build"; exit 1; }
leaks=$(comm -12 "$game" "$needed")
if [ -n "$leaks" ]; then
  echo "platform libraries use game symbols:"
  echo "$leaks" | c++filt
  exit 1
fi
echo "platform libraries use no game symbols ($(wc -l <"$game") game symbols checked)"
