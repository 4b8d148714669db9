#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "LevelRun.h"

// Every career level with each of the three drivers in the first garage car, checked against
// the committed table of outcomes (level-outcomes.txt beside this file): the run must end the
// same way with the same score and earning, and finish within half a second of the time left
// there. A change that only makes the game cheaper keeps every row; a change to the levels or
// the cars rewrites the table with `scripts/level-outcomes.sh --write`.
//
// Each run prints its outcome as a line "LEVEL-OUTCOME level=3 driver=casual end=LevelComplete
// score=450 earning=950 left=21.37", which the script gathers.
//
// Counters:
//   x_driving   game seconds played per second of frames (one core), scene load to results
//   x_whole     the same with the engine's and the scene's set-up counted in
//   setup_ms    building the engine, the systems, the content and the driving scene
//   left        seconds left at the finish line
//   left_off    how far that is from the table's (the table allows 0.5)
// Arguments: the level and the driver (0 full, 1 casual, 2 buttons).

namespace {

using namespace skyramp::bench;

constexpr float kLeftTolerance = 0.5f;

struct Outcome {
    std::string end;
    int score = 0;
    int earning = 0;
    float left = -1.0f;
};

std::string field(const std::string& line, const std::string& name) {
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        if (word.rfind(name + "=", 0) == 0)
            return word.substr(name.size() + 1);
    return {};
}

// The committed table by level and driver name; rows that do not parse are left out (and then
// reported as missing by the run that needs them).
const std::map<std::tuple<int, std::string>, Outcome>& table() {
    static const auto rows = [] {
        std::map<std::tuple<int, std::string>, Outcome> out;
        std::ifstream in(SKYRAMP_LEVEL_OUTCOMES);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            try {
                Outcome o;
                o.end = field(line, "end");
                o.score = std::stoi(field(line, "score"));
                o.earning = std::stoi(field(line, "earning"));
                o.left = std::stof(field(line, "left"));
                out[{std::stoi(field(line, "level")), field(line, "driver")}] = o;
            } catch (const std::exception&) {
            }
        }
        return out;
    }();
    return rows;
}

std::string describe(const Outcome& o) {
    char text[160];
    std::snprintf(text, sizeof text, "end=%s score=%d earning=%d left=%.2f", o.end.c_str(), o.score,
                  o.earning, o.left);
    return text;
}

void BM_LevelOutcome(benchmark::State& state) {
    const int level = int(state.range(0));
    const Driver driver = Driver(state.range(1));
    double setup = 0.0, frames = 0.0, game = 0.0;
    int runs = 0;
    Outcome got;
    for (auto _ : state) {
        const LevelRun run = runLevel(level, driver);
        got = {run.end, run.score, run.earning, run.secondsLeft};
        state.SetIterationTime(run.frameSeconds);
        setup += run.setupSeconds;
        frames += run.frameSeconds;
        game += run.gameSeconds;
        ++runs;
    }
    std::printf("LEVEL-OUTCOME level=%d driver=%s %s\n", level, driverName(driver), describe(got).c_str());
    std::fflush(stdout);
    if (runs == 0 || frames <= 0.0)
        return;
    state.counters["x_driving"] = game / frames;
    state.counters["x_whole"] = game / (frames + setup);
    state.counters["setup_ms"] = 1000.0 * setup / runs;
    state.counters["left"] = got.left;

    const auto& rows = table();
    auto it = rows.find({level, driverName(driver)});
    if (it == rows.end()) {
        state.SkipWithError("no row for this run in level-outcomes.txt (scripts/level-outcomes.sh --write)");
        return;
    }
    const Outcome& want = it->second;
    const float off = std::abs(got.left - want.left);
    state.counters["left_off"] = off;
    if (got.end != want.end || got.score != want.score || got.earning != want.earning ||
        off > kLeftTolerance) {
        static std::string message; // the benchmark library keeps the pointer
        message = "the outcome changed: " + describe(got) + ", the table has " + describe(want);
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_LevelOutcome)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 20, 1), {0, 1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
