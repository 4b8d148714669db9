#!/usr/bin/env bash
# Plays every career level with the three drivers (full, casual, buttons) in the first garage car
# (game_bench's LevelOutcome runs), checks each run's end, score, earning and time left against
# the committed table bench/game/level-outcomes.txt and prints how fast each level played.
#
#   scripts/level-outcomes.sh           check the runs against the table (exit 1 on a change)
#   scripts/level-outcomes.sh --write   rewrite the table from the runs (after a change to the
#                                       levels, the cars or the drivers that is meant)
#
# REPS=N plays each run N times, interleaved (default 1); the speed figures are then the min and
# median over the repetitions. Build first (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
case "$mode" in
"" | --write) ;;
*)
  echo "usage: $0 [--write]" >&2
  exit 2
  ;;
esac
bench="$root/${SKYRAMP_BUILD_DIR:-build}/bench/game_bench"
table="$root/bench/game/level-outcomes.txt"
if [ ! -x "$bench" ]; then
  echo "no $bench: build first (scripts/build.sh)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --benchmark_filter='^BM_LevelOutcome/' --benchmark_repetitions="${REPS:-1}" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=false \
  --benchmark_out="$work/runs.json" --benchmark_out_format=json >"$work/console.txt" 2>&1 || true
grep '^LEVEL-OUTCOME ' "$work/console.txt" | sed 's/^LEVEL-OUTCOME //' | sort -u >"$work/outcomes.txt" || true
if [ ! -s "$work/outcomes.txt" ]; then
  echo "no runs found in game_bench's output:" >&2
  tail -5 "$work/console.txt" >&2
  exit 1
fi
if [ "$mode" = --write ]; then
  {
    echo "# Every career level's outcome with the three drivers in the first garage car, as game_bench"
    echo "# plays them; written by scripts/level-outcomes.sh --write. game_bench allows 0.5 s either"
    echo "# way on the time left (left=); the end, score and earning must match."
    sort -t' ' -k1.7,1n -k2,2 "$work/outcomes.txt"
  } >"$table"
  echo "wrote $(grep -vc '^#' "$table") rows to ${table#"$root"/}"
  exit 0
fi
python3 - "$work/runs.json" <<'PY'
import json, statistics, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"]
drivers = ["full", "casual", "buttons"]
by = {}
changed = []
for b in runs:
    _, level, driver = b["run_name"].split("/")[:3]
    key = (int(level), drivers[int(driver)])
    if b.get("error_occurred"):
        changed.append("level %d %s: %s" % (key + (b["error_message"],)))
        continue
    by.setdefault(key, []).append(b)
print("Times real time, min/median of the runs: x_driving (frames) and x_whole (set-up counted in)")
print("%-5s %-8s %17s %17s %8s" % ("level", "driver", "x_driving", "x_whole", "left"))
worst = None
for key in sorted(by):
    xs = [b["x_driving"] for b in by[key]]
    ws = [b["x_whole"] for b in by[key]]
    print("%-5d %-8s %8.0f/%8.0f %8.0f/%8.0f %8.2f" % (key + (min(xs), statistics.median(xs), min(ws),
                                                             statistics.median(ws), by[key][0]["left"])))
    if worst is None or statistics.median(xs) < worst[0]:
        worst = (statistics.median(xs), key)
if worst:
    print("slowest level (median x_driving): level %d %s at %.0fx" % (worst[1] + (worst[0],)))
for line in sorted(set(changed)):
    print("CHANGED " + line)
sys.exit(1 if changed else 0)
PY
