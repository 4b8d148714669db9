#include <benchmark/benchmark.h>

#include <cstdio>

#include "LevelRun.h"

// A whole career level, start countdown to results screen, driven by the autopilot in the real
// driving scene with headless frames of 1/60 s, as `skyramp --headless --autopilot` runs it.
// Arguments: the level, and 1 for the casual autopilot.
//
// Counters:
//   x_realtime     game seconds played per wall-clock second of frames (one core)
//   physics_share  share of the frame time spent in the physics world's step (Bullet, the
//                  scene sync, the car package's step hooks and the trigger callbacks), timed
//                  by wrapping the world's per-step entry point
//   game_s         unscaled game seconds from the scene load to the results screen
//   setup_ms       building the engine, the systems and the driving scene
//   frame_us       mean cost of one frame
//   steps          physics steps of one run
//   bodies, awake, static, triggers, pairs, touching, contacts
//                  what the simulation held, averaged over the steps (PhysicsWorld::Figures)
// The label is a digest of every body's state after every step: runs that simulate the same
// print the same label, so a change that should only make the game cheaper can be checked.
//
// The wall time reported per iteration is the frames only (manual time).

namespace {

using namespace skyramp::bench;

void BM_WholeLevelWithAutopilot(benchmark::State& state) {
    const int level = int(state.range(0));
    const bool casual = state.range(1) != 0;
    LevelRun total;
    int runs = 0;
    for (auto _ : state) {
        LevelRun run = runLevel(level, casual ? Driver::Casual : Driver::Full);
        if (run.end != "LevelComplete") {
            state.SkipWithError("the autopilot did not complete the level");
            return;
        }
        state.SetIterationTime(run.frameSeconds);
        total.setupSeconds += run.setupSeconds;
        total.frameSeconds += run.frameSeconds;
        total.physicsSeconds += run.physicsSeconds;
        total.gameSeconds += run.gameSeconds;
        total.frames += run.frames;
        total.steps += run.steps;
        for (int i = 0; i < 7; ++i)
            total.totals[i] += run.totals[i];
        if (runs > 0 && run.digest != total.digest) {
            state.SkipWithError("two runs of the same level simulated differently");
            return;
        }
        total.digest = run.digest;
        ++runs;
    }
    if (runs == 0 || total.frameSeconds <= 0.0)
        return;
    state.counters["x_realtime"] = total.gameSeconds / total.frameSeconds;
    state.counters["physics_share"] = total.physicsSeconds / total.frameSeconds;
    state.counters["game_s"] = total.gameSeconds / runs;
    state.counters["setup_ms"] = 1000.0 * total.setupSeconds / runs;
    state.counters["frame_us"] = 1e6 * total.frameSeconds / double(total.frames);
    state.counters["steps"] = double(total.steps) / runs;
    for (int i = 0; i < 7; ++i)
        state.counters[kFigureNames[i]] = total.totals[i] / double(total.steps);
    char label[32];
    std::snprintf(label, sizeof label, "state %016llx", static_cast<unsigned long long>(total.digest));
    state.SetLabel(label);
}
BENCHMARK(BM_WholeLevelWithAutopilot)
    ->ArgsProduct({{1, 2, 3, 7, 12, 20}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
