#!/usr/bin/env bash
# Fails, naming the places, when a C++ file of the project is not formatted as .clang-format says.
# To fix: clang-format -i FILE...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find app bench cmake content core driving menus platform results services tests vehicle \
    -name '*.cpp' -o -name '*.h')
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-format: the files above need clang-format -i" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
