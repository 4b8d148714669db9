#!/usr/bin/env bash
# Fails when the source folders include each other in a cycle (core/ -> vehicle/ -> core/), and
# names the cycle and the #include lines that close it. A folder is a top-level directory of ROOT
# with sources in it; an edge is an #include "other/..." in one of its files.
# Usage: folder-cycles.sh ROOT
set -euo pipefail
root=$(cd "$1" && pwd)
folders=()
for dir in "$root"/*/; do
  name=$(basename "$dir")
  [[ $name == build* ]] && continue
  [ -n "$(find "$dir" \( -name '*.h' -o -name '*.cpp' \) -print -quit)" ] && folders+=("$name")
done
is_folder() { local f; for f in "${folders[@]}"; do [[ $f == "$1" ]] && return 0; done; return 1; }

# "from to file:line" for every include that crosses folders
crossings=$(mktemp)
trap 'rm -f "$crossings"' EXIT
for from in "${folders[@]}"; do
  (grep -rnoE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*"[^/"]+/' "$root/$from" || true) |
    while IFS= read -r hit; do
      to=$(sed -E 's/.*"([^/"]+)\/$/\1/' <<<"$hit")
      where=$(cut -d: -f1,2 <<<"${hit#"$root/"}")
      if [[ $to != "$from" ]] && is_folder "$to"; then echo "$from $to $where"; fi
    done
done >"$crossings"

# tsort names the folders of a loop when the edges contain one.
if loop=$(awk '{print $1, $2} END {print "x x"}' "$crossings" | tsort 2>&1 >/dev/null) && [ -z "$loop" ]; then
  echo "no folder include cycle among ${#folders[@]} folders ($(awk '{print $1 "->" $2}' "$crossings" | sort -u | wc -l) folder edges)"
  exit 0
fi
members=$(grep -v 'input contains a loop' <<<"$loop" | sed -E 's/^tsort: //' | sort -u)
echo "folder include cycle among: $(echo $members)"
for a in $members; do
  for b in $members; do
    awk -v a="$a" -v b="$b" '$1 == a && $2 == b {print "  " a " -> " b ": " $3}' "$crossings"
  done
done
exit 1
