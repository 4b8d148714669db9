#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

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

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The game's physics world with a stopwatch around each step and a look at the world after it.
// It replaces the stock world in the engine, so the game runs exactly as it does without it.
class WatchedPhysicsWorld : public PhysicsWorld {
public:
    double seconds = 0.0;
    double watchingSeconds = 0.0; // the look itself, taken off the frame time
    int64_t stepsTaken = 0;
    double totals[7] = {};
    uint64_t digest = 0;

    void physicsStep(Engine& engine, float step) override {
        const auto t0 = Clock::now();
        PhysicsWorld::physicsStep(engine, step);
        const auto t1 = Clock::now();
        seconds += std::chrono::duration<double>(t1 - t0).count();
        const Figures f = figures();
        const int counts[7] = {f.bodies,          f.awakeBodies,       f.staticColliders, f.triggers,
                               f.broadphasePairs, f.touchingManifolds, f.contactPoints};
        for (int i = 0; i < 7; ++i)
            totals[i] += counts[i];
        digest = digest * 1099511628211ull ^ stateDigest();
        ++stepsTaken;
        watchingSeconds += secondsSince(t1);
    }
};

struct LevelRun {
    double setupSeconds = 0.0;
    double frameSeconds = 0.0;
    double physicsSeconds = 0.0;
    double gameSeconds = 0.0;
    int64_t frames = 0;
    int64_t steps = 0;
    double totals[7] = {};
    uint64_t digest = 0;
    bool completed = false;
};

LevelRun runLevel(int level, bool casual) {
    LevelRun run;
    auto t0 = Clock::now();
    Engine engine;
    engine.log().echoToStderr(false);
    // The headless executable's engine, with its physics world watched: it takes the plain
    // one's place, and nobody listens, so nothing is mixed or decoded.
    auto& physics = engine.addSystem<WatchedPhysicsWorld>();
    content::EngineConfig config;
    config.heard = false;
    content::assembleEngine(engine, config);
    engine.system<VehicleInputSystem>()->autopilot = true;
    engine.system<VehicleInputSystem>()->casualAutopilot = casual;
    content::registerAll(engine);
    saved::set(keys::Level, level);
    saved::set(keys::Vehicle, 0);
    engine.loadScene("GameplayPanel");
    GamePlayManager* gm = GamePlayManager::instance;
    run.setupSeconds = secondsSince(t0);
    if (!gm)
        return run;
    const double watchedBefore = physics.watchingSeconds;
    auto t1 = Clock::now();
    for (int frame = 0; frame < 300 * 60 && !gm->runEnded(); ++frame, ++run.frames)
        engine.runFrame(1.0f / 60);
    run.frameSeconds = secondsSince(t1) - (physics.watchingSeconds - watchedBefore);
    run.physicsSeconds = physics.seconds;
    run.gameSeconds = engine.time().unscaledTime();
    run.steps = physics.stepsTaken;
    for (int i = 0; i < 7; ++i)
        run.totals[i] = physics.totals[i];
    run.digest = physics.digest;
    run.completed = saved::get(keys::GameOver) == "LevelComplete";
    return run;
}

void BM_WholeLevelWithAutopilot(benchmark::State& state) {
    const int level = int(state.range(0));
    const bool casual = state.range(1) != 0;
    LevelRun total;
    int runs = 0;
    for (auto _ : state) {
        LevelRun run = runLevel(level, casual);
        if (!run.completed) {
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
    const char* names[7] = {"bodies", "awake", "static", "triggers", "pairs", "touching", "contacts"};
    for (int i = 0; i < 7; ++i)
        state.counters[names[i]] = total.totals[i] / double(total.steps);
    char label[32];
    std::snprintf(label, sizeof label, "state %016llx", static_cast<unsigned long long>(total.digest));
    state.SetLabel(label);
}
BENCHMARK(BM_WholeLevelWithAutopilot)
    ->ArgsProduct({{1, 2, 3, 7, 12, 20}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
