#!/usr/bin/env bash
# Fails when an object built from a rule folder (vehicle/, services/, results/, menus/) depends on
# a header of driving/: the rules reach the run through core/DrivingRun.h only, so a change to the
# driving controller recompiles none of them. Reads Ninja's dependency log of a finished build.
# Usage: rules-need-no-controller.sh BUILD_DIR
set -euo pipefail
build=$1
deps=$(ninja -C "$build" -t deps)
objects=$(grep -c '\.o: #deps' <<<"$deps" || true)
[ "$objects" -gt 0 ] || { echo "no dependency log in $build: build it with Ninja first"; exit 1; }
offenders=$(awk '/\.o: #deps/ {obj = $1; sub(/:$/, "", obj)}
  obj ~ /\.dir\/(vehicle|services|results|menus)\// && $1 ~ /\/driving\/[^\/]+\.h$/ {print "  " obj " <- " $1}' \
  <<<"$deps" | sort -u)
if [ -n "$offenders" ]; then
  echo "rule objects that depend on the driving controller's headers:"
  echo "$offenders"
  exit 1
fi
echo "no rule object depends on a driving/ header ($objects objects checked)"
