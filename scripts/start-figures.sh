#!/usr/bin/env bash
# Prints what starting and playing cost headless, in CPU time: a level-1 start (process start to
# the end of the first frame, from --stats' first_frame_cpu_ms), the main menu's start the same
# way, and level 1's whole run with the autopilot (the process's CPU time for 30 s of game time,
# the finish and the results included) as times real time. ROUNDS=N rounds (default 7) run the
# three interleaved in one sitting; the figures are the min and median. The first round's
# starts draw the logo and icons into a fresh data folder; the later ones read them back.
# Build first (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/${SKYRAMP_BUILD_DIR:-build}/skyramp"
if [ ! -x "$exe" ]; then
  echo "no $exe: build first (scripts/build.sh)" >&2
  exit 1
fi
python3 - "$exe" "${ROUNDS:-7}" <<'PY'
import json, os, resource, statistics, subprocess, sys, tempfile
exe, rounds = sys.argv[1], int(sys.argv[2])
data = tempfile.mkdtemp(prefix="skyramp-start-")
stats = os.path.join(data, "stats.jsonl")

def cpu_of_children():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime

def run(args):
    before = cpu_of_children()
    subprocess.run([exe, "--headless", "--data-dir", data] + args, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cpu_of_children() - before

def start(scene):
    run(["--scene", scene, "--set", "Level=1", "--frames", "1", "--stats", stats])
    with open(stats) as f:
        return json.loads(f.readline())["first_frame_cpu_ms"]

game_seconds = 30.0
figures = {"level 1 start, CPU ms": [], "main menu start, CPU ms": [], "level 1 whole run, x real time": []}
first = {}
for i in range(rounds + 1):
    a = start("GameplayPanel")
    b = start("MainMenuPanel")
    c = game_seconds / run(["--scene", "GameplayPanel", "--set", "Level=1", "--autopilot",
                            "--seconds", str(game_seconds)])
    if i == 0:
        first = {"level 1 start, CPU ms": a, "main menu start, CPU ms": b}
        continue
    for name, value in zip(figures, (a, b, c)):
        figures[name].append(value)
subprocess.run(["rm", "-rf", data])
print("%-32s %9s %9s %12s" % ("", "min", "median", "first start"))
for name, values in figures.items():
    print("%-32s %9.1f %9.1f %12s" % (name, min(values), statistics.median(values),
                                      "%.1f" % first[name] if name in first else ""))
PY
