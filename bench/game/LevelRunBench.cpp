#include <benchmark/benchmark.h>

#include <chrono>

#include "content/GameContent.h"
#include "content/GameSystems.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/InstallInterface.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

// A whole career level, start countdown to results screen, driven by the autopilot in the real
// driving scene with headless frames of 1/60 s, as `skyramp --headless --autopilot` runs it.
//
// Counters:
//   x_realtime     game seconds played per wall-clock second of frames (one core)
//   physics_share  share of the frame time spent in the physics world's step (Bullet, the
//                  scene sync, the car package's step hooks and the trigger callbacks), timed
//                  by wrapping the world's per-step entry point
//   game_s         unscaled game seconds from the scene load to the results screen
//   setup_ms       building the engine, the systems and the driving scene
//
// The wall time reported per iteration is the frames only (manual time).

namespace {

using Clock = std::chrono::steady_clock;

// The game's physics world with a stopwatch around each step. It replaces the stock world in
// the engine, so the game runs exactly as it does without it.
class TimedPhysicsWorld : public PhysicsWorld {
public:
    double seconds = 0.0;
    void physicsStep(Engine& engine, float step) override {
        auto t0 = Clock::now();
        PhysicsWorld::physicsStep(engine, step);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

struct LevelRun {
    double setupSeconds = 0.0;
    double frameSeconds = 0.0;
    double physicsSeconds = 0.0;
    double gameSeconds = 0.0;
    bool completed = false;
};

LevelRun runLevel(int level) {
    LevelRun run;
    auto t0 = Clock::now();
    Engine engine;
    engine.log().echoToStderr(false);
    // The same systems in the same order as the headless executable.
    RenderSystem::of(engine);
    auto& physics = engine.addSystem<TimedPhysicsWorld>();
    installInterface(engine, false, false); // nobody listens: nothing is mixed or decoded
    content::installGameSystems(engine, false);
    engine.system<VehicleInputSystem>()->autopilot = true;
    content::registerAll(engine);
    saved::set(keys::Level, level);
    saved::set(keys::Vehicle, 0);
    engine.loadScene("GameplayPanel");
    GamePlayManager* gm = GamePlayManager::instance;
    auto t1 = Clock::now();
    run.setupSeconds = std::chrono::duration<double>(t1 - t0).count();
    if (!gm)
        return run;
    for (int frame = 0; frame < 300 * 60 && !gm->runEnded(); ++frame)
        engine.runFrame(1.0f / 60);
    run.frameSeconds = std::chrono::duration<double>(Clock::now() - t1).count();
    run.physicsSeconds = physics.seconds;
    run.gameSeconds = engine.time().unscaledTime();
    run.completed = saved::get(keys::GameOver) == "LevelComplete";
    return run;
}

void BM_WholeLevelWithAutopilot(benchmark::State& state) {
    const int level = int(state.range(0));
    LevelRun total;
    int runs = 0;
    for (auto _ : state) {
        LevelRun run = runLevel(level);
        if (!run.completed) {
            state.SkipWithError("the autopilot did not complete the level");
            return;
        }
        state.SetIterationTime(run.frameSeconds);
        total.setupSeconds += run.setupSeconds;
        total.frameSeconds += run.frameSeconds;
        total.physicsSeconds += run.physicsSeconds;
        total.gameSeconds += run.gameSeconds;
        ++runs;
    }
    if (runs == 0 || total.frameSeconds <= 0.0)
        return;
    state.counters["x_realtime"] = total.gameSeconds / total.frameSeconds;
    state.counters["physics_share"] = total.physicsSeconds / total.frameSeconds;
    state.counters["game_s"] = total.gameSeconds / runs;
    state.counters["setup_ms"] = 1000.0 * total.setupSeconds / runs;
}
BENCHMARK(BM_WholeLevelWithAutopilot)->DenseRange(1, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
