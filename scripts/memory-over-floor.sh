#!/usr/bin/env bash
# The game's memory beyond the floor of any GL program on this machine, in one sitting: one Xvfb
# at 1280x720 for every run, rounds of build/bench/gl_floor and the game's level 3 and free roam
# at the low and the high quality level, interleaved. Each run is sampled ten times a second
# from /proc/PID/smaps_rollup between FROM and TO seconds (the countdown over); a run's figures
# are the median RSS and PSS of its samples and its swing, the widest RSS range within any one
# second. Prints min / median over the rounds, the game's minus the floor's, and each round's RSS
# (a run that yielded no sample is left out). Free roam's
# location decides most of its memory (the Amazon's forest is the largest), so round N drives it
# in location (N-1) mod 4, the same for every build: 4 rounds see each location once.
#
#   scripts/memory-over-floor.sh [ROUNDS]      (default 3; build first: scripts/build.sh)
#   BIN=/path/to/skyramp scripts/memory-over-floor.sh   measures another build of the game
#   BEFORE=/path/to/skyramp scripts/memory-over-floor.sh   ... and that build too, interleaved
#                                                          with this one (rows "before-...")
#
# LP_NUM_THREADS (default 2) sets the software renderer's threads, as for the frame figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}
bin=${BIN:-$root/build/skyramp}
floor=$root/build/bench/gl_floor
from=${FROM:-9}
to=${TO:-15}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
for program in "$bin" "$floor"; do
    [[ -x $program ]] || { echo "memory-over-floor: $program is missing (scripts/build.sh)" >&2; exit 1; }
done
work=$(mktemp -d)
display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display

# Runs a program and samples its memory: one "seconds rss_kb pss_kb" line a sample.
sample() {
    local out=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$! start
    start=$(date +%s.%N)
    : >"$out"
    while kill -0 "$pid" 2>/dev/null; do
        local now
        now=$(date +%s.%N)
        local t
        t=$(echo "$now - $start" | bc)
        if (($(echo "$t >= $from && $t <= $to" | bc))); then
            awk -v t="$t" '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END {if (r) print t, r, p}' \
                "/proc/$pid/smaps_rollup" 2>/dev/null >>"$out" || true
        fi
        if (($(echo "$t > $to" | bc))); then
            kill "$pid" 2>/dev/null || true
        fi
        sleep 0.1
    done
    wait "$pid" 2>/dev/null || true
}

game() {
    local data=$work/data
    rm -rf "$data"
    sample "$1" "$2" --data-dir "$data" --scene GameplayPanel --autopilot --seconds $((to + 5)) "${@:3}"
}

builds=("$bin")
prefixes=("")
if [[ -n ${BEFORE:-} ]]; then
    builds=("$BEFORE" "$bin")
    prefixes=("before-" "")
fi
runs="floor"
for p in "${prefixes[@]}"; do
    runs+=" ${p}level3-low ${p}level3-high ${p}freeroam-low ${p}freeroam-high"
done
for round in $(seq "$rounds"); do
    sample "$work/floor-$round" "$floor" --seconds $((to + 5))
    for i in "${!builds[@]}"; do
        b=${builds[$i]} p=${prefixes[$i]}
        game "$work/${p}level3-low-$round" "$b" --set Level=3 --set LowQuality=1
        game "$work/${p}level3-high-$round" "$b" --set Level=3 --set HighQuality=1
        location=$(((round - 1) % 4))
        game "$work/${p}freeroam-low-$round" "$b" --set FreeMode=1 --set LocationMode=$location --set LowQuality=1
        game "$work/${p}freeroam-high-$round" "$b" --set FreeMode=1 --set LocationMode=$location --set HighQuality=1
    done
done

python3 - "$work" "$rounds" $runs <<'EOF'
import statistics, sys
work, rounds, runs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]

def figures(path):
    samples = [tuple(map(float, line.split())) for line in open(path) if line.strip()]
    if not samples:
        return None
    rss = statistics.median(s[1] for s in samples) / 1024
    pss = statistics.median(s[2] for s in samples) / 1024
    swing = max(max(s[1] for s in samples if t <= s[0] <= t + 1) -
                min(s[1] for s in samples if t <= s[0] <= t + 1) for t, _, _ in samples) / 1024
    return rss, pss, swing

table = {}
for run in runs:
    found = [figures(f"{work}/{run}-{r}") for r in range(1, rounds + 1)]
    table[run] = [f for f in found if f]
def minmed(values):
    return f"{min(values):.1f} / {statistics.median(values):.1f}" if values else "-"
floor = table["floor"]
print(f"{'run':<15} {'RSS MB':>13} {'PSS MB':>13} {'swing MB':>11} {'RSS over floor':>15} {'PSS over floor':>15}  RSS by round")
for run in runs:
    f = table[run]
    rss, pss, swing = [x[0] for x in f], [x[1] for x in f], [x[2] for x in f]
    over = lambda i: minmed([x[i] - statistics.median(y[i] for y in floor) for x in f]) if floor and run != "floor" else ""
    rounds_rss = " ".join(f"{x:.1f}" for x in rss)
    print(f"{run:<15} {minmed(rss):>13} {minmed(pss):>13} {minmed(swing):>11} {over(0):>15} {over(1):>15}  {rounds_rss}")
EOF
