#!/usr/bin/env bash
# Plays every career level with the three drivers (full, casual, buttons) and three garage cars
# (the CareerLevelRun tests, in parallel) and prints the time left per level, driver and car.
#
#   scripts/level-times.sh            the table of time left at the finish (FAIL: what ended the run)
#   scripts/level-times.sh --limits   ... and the time limit and star times each level should have
#   scripts/level-times.sh --write    ... and writes them into content/levels/levelN.json
#
# The limits follow a difficulty curve: the full driver's slowest car keeps about a third of the
# limit on level 1 and about a tenth on level 20, falling evenly between. No limit is set so
# tight that a casual or button run that finished today would not: each keeps the 3 s the finish
# sequence takes plus SLACK seconds (default 2). The first level also forgives one fall: its
# limit leaves the full driver what a fall and the free continue cost (FIRST_FALL seconds,
# default 6: the drop, and the start again from the save point) on top of that. The star times, in seconds of the level clock:
# gold what the full driver makes in the slowest of the cars, silver the casual driver's, bronze
# the button driver's (never under silver; with no button run finished, the slowest time that
# still finishes). Build first (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
case "$mode" in
"" | --limits | --write) ;;
*)
  echo "usage: $0 [--limits|--write]" >&2
  exit 2
  ;;
esac
slack=${SLACK:-2}
firstFall=${FIRST_FALL:-6}
jobs=${JOBS:-$(nproc)}
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
(cd "$root/build" && ctest -R '^AllTwenty/CareerLevelRun\.' --parallel "$jobs" -V 2>&1 || true) |
  grep -o 'LEVEL-TIME .*' | sed 's/^LEVEL-TIME //' >"$runs"
count=$(wc -l <"$runs")
if [ "$count" -eq 0 ]; then
  echo "no runs found: is build/ built (scripts/build.sh)?" >&2
  exit 1
fi

awk -v mode="$mode" -v slack="$slack" -v firstFall="$firstFall" '
function field(name,   i, kv) {
  for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
  return ""
}
{
  l = field("level") + 0; d = field("driver"); c = field("car") + 0
  limit[l] = field("limit") + 0
  key = l SUBSEP d SUBSEP c
  falls[key] = field("falls") + 0
  if (field("outcome") == "LevelComplete") { used[key] = field("used") + 0; left[key] = field("left") + 0 }
  else outcome[key] = field("outcome")
  cars[c] = 1; levels[l] = 1
}
END {
  nd = split("full casual buttons", drivers, " ")
  nc = 0; for (c in cars) carList[++nc] = c + 0
  for (i = 1; i <= nc; i++) for (j = i + 1; j <= nc; j++) if (carList[j] < carList[i]) { t = carList[i]; carList[i] = carList[j]; carList[j] = t }
  printf "Seconds left at the finish (of the limit), per driver and car\n"
  printf "%-5s %5s", "level", "limit"
  for (i = 1; i <= nd; i++) for (j = 1; j <= nc; j++) printf " %9s", drivers[i] " " carList[j]
  if (mode != "") printf " | %6s %9s %4s %4s %4s", "new", "full left", "gold", "silv", "brnz"
  printf "\n"
  for (l = 1; l <= 20; l++) {
    if (!(l in levels)) continue
    printf "%-5d %5.0f", l, limit[l]
    slowestFull = 0; floor = 0; slowest["full"] = slowest["casual"] = slowest["buttons"] = 0
    for (i = 1; i <= nd; i++) for (j = 1; j <= nc; j++) {
      key = l SUBSEP drivers[i] SUBSEP carList[j]
      if (key in used) {
        printf " %9s", sprintf("%.1f%s", left[key], falls[key] > 0 ? "*" : " ")
        if (used[key] > slowest[drivers[i]]) slowest[drivers[i]] = used[key]
        if (drivers[i] == "full" && used[key] > slowestFull) slowestFull = used[key]
        if (drivers[i] != "full" && used[key] + 3 + slack > floor) floor = used[key] + 3 + slack
      } else {
        printf " %9s", "FAIL"
        failed = failed sprintf("  level %d %s car %d: %s after %d falls\n", l, drivers[i], carList[j], outcome[key], falls[key])
      }
    }
    if (mode != "" && slowestFull > 0) {
      share = 1 / 3 + (1 / 10 - 1 / 3) * (l - 1) / 19
      want = slowestFull / (1 - share)
      if (floor > want) want = floor
      if (l == 1 && slowestFull + firstFall + 3 + slack > want) want = slowestFull + firstFall + 3 + slack
      newLimit[l] = int(want) + (want > int(want) ? 1 : 0)
      latest = newLimit[l] - 3
      gold[l] = up(slowest["full"], latest)
      silver[l] = up(slowest["casual"] > 0 ? slowest["casual"] : latest, latest)
      bronze[l] = up(slowest["buttons"] > 0 ? slowest["buttons"] : latest, latest)
      if (silver[l] < gold[l]) silver[l] = gold[l]
      if (bronze[l] < silver[l]) bronze[l] = silver[l]
      printf " | %6d %8.0f%% %4d %4d %4d", newLimit[l], 100 * (newLimit[l] - slowestFull) / newLimit[l], gold[l], silver[l], bronze[l]
    }
    printf "\n"
  }
  printf "(* the run fell and took a free continue on the way)\n"
  if (failed != "")
    printf "\nRuns that did not finish:\n%s", failed
  if (mode == "--write") for (l in newLimit) print "WRITE " l " " newLimit[l] " " gold[l] " " silver[l] " " bronze[l]
}
function up(seconds, latest,   s) { s = int(seconds) + (seconds > int(seconds) ? 1 : 0); return s > latest ? latest : s }
' "$runs" | while IFS= read -r line; do
  case "$line" in
  WRITE\ *)
    read -r _ level value gold silver bronze <<<"$line"
    file="$root/content/levels/level$level.json"
    stars="\"starTimes\": {\"gold\": $gold, \"silver\": $silver, \"bronze\": $bronze},"
    sed -i -E "s/(\"timeLimit\": *)[0-9.]+/\1$value/" "$file"
    if grep -q '"starTimes"' "$file"; then
      sed -i -E "s/\"starTimes\": *\{[^}]*\},?/$stars/" "$file"
    else
      sed -i -E "s/^( *)(\"timeLimit\": *[0-9.]+,)/\1\2\n\1$stars/" "$file"
    fi
    echo "wrote timeLimit $value and star times $gold, $silver, $bronze into ${file#"$root"/}"
    ;;
  *) echo "$line" ;;
  esac
done
