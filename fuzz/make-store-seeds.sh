#!/usr/bin/env bash
# Writes the seed saves of the store fuzzer (fuzz/corpus/store/) with the game itself:
#   fuzz/make-store-seeds.sh build/skyramp
set -euo pipefail
exe=${1:?path to the skyramp executable}
out=$(cd "$(dirname "$0")" && pwd)/corpus/store
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$exe" --headless --data-dir "$tmp/a" --frames 1 --set TotalEarning=350 --set unlockedlevel=4 \
  --set volume=0.5 --set avatarname=Ana --set GameOver=LevelComplete >/dev/null 2>&1
"$exe" --headless --data-dir "$tmp/b" --frames 1 --set Level=1 >/dev/null 2>&1
cp "$tmp/a/save.db" "$out/progress.db"
cp "$tmp/b/save.db" "$out/first-launch.db"
# A save another program wrote odd rows into: text that is not UTF-8, a name past its field, a
# counter at the top of the int range.
cp "$out/progress.db" "$out/odd-rows.db"
sqlite3 "$out/odd-rows.db" "UPDATE store SET value = CAST(X'416EFF61' AS TEXT) WHERE key = 'avatarname';
  INSERT OR REPLACE INTO store VALUES('GameOver', 'string', printf('%.100c', 'x'));
  UPDATE store SET value = 2147483647 WHERE key = 'TotalEarning';"
