#!/usr/bin/env bash
# The checking run: builds everything with clang under the address and undefined-behaviour
# sanitizers (in build-sanitize/, apart from the normal build), runs every test there, then runs
# each fuzz target for a fixed time from its seeds in fuzz/corpus/. Any sanitizer report, failing
# test or fuzzer crash fails the run. SKYRAMP_FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build-sanitize"
seconds=${SKYRAMP_FUZZ_SECONDS:-30}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKYRAMP_SANITIZE=ON -DSKYRAMP_FUZZ=ON -DSKYRAMP_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The tests that draw load Mesa's GL driver, which is unloaded before the leak check runs and
# leaves allocations nobody can name; leaks are checked by the fuzzers, which draw nothing.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ASAN_OPTIONS="detect_leaks=0:strict_string_checks=1" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 900)
export ASAN_OPTIONS="detect_leaks=1"

for target in level_file script store_open gltf_model gltf_uri; do
  work=$(mktemp -d)
  case $target in
  level_file) corpus="$root/fuzz/corpus/level" ;;
  script) corpus="$root/fuzz/corpus/script" ;;
  store_open) corpus="$root/fuzz/corpus/store" ;;
  gltf_model) corpus="$root/fuzz/corpus/gltf" ;;
  gltf_uri) corpus="$root/fuzz/corpus/gltf_uri" ;;
  esac
  echo "fuzz: $target for ${seconds}s"
  # New inputs go to a scratch folder; the seeds in the repo are only read. A crash leaves its
  # input in build-sanitize/fuzz-crashes/ to be turned into a regression case.
  mkdir -p "$build/fuzz-crashes"
  status=0
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 \
    -artifact_prefix="$build/fuzz-crashes/${target}-" "$work" "$corpus" >"$work.log" 2>&1 || status=$?
  grep -E "stat::number_of_executed_units|ERROR|SUMMARY" "$work.log" || true
  [[ $status -eq 0 ]] || tail -n 60 "$work.log"
  rm -f "$work.log"
  rm -rf "$work"
  if [[ $status -ne 0 ]]; then
    echo "fuzz: $target failed (exit $status); the input is in $build/fuzz-crashes/" >&2
    exit 1
  fi
done
