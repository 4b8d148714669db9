#include "LevelRun.h"

#include <chrono>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp::bench {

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

} // namespace

const char* driverName(Driver driver) {
    switch (driver) {
    case Driver::Full:
        return "full";
    case Driver::Casual:
        return "casual";
    case Driver::Buttons:
        return "buttons";
    }
    return "?";
}

LevelRun runLevel(int level, Driver driver, int car) {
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
    auto* input = engine.system<VehicleInputSystem>();
    input->autopilot = true;
    input->casualAutopilot = driver == Driver::Casual;
    input->buttonAutopilot = driver == Driver::Buttons;
    content::registerAll(engine);
    saved::set(keys::Level, level);
    saved::set(keys::Vehicle, car);
    engine.loadScene("GameplayPanel");
    GamePlayManager* gm = GamePlayManager::instance;
    run.setupSeconds = secondsSince(t0);
    if (!gm)
        return run;
    const double watchedBefore = physics.watchingSeconds;
    auto t1 = Clock::now();
    for (int frame = 0; frame < 600 * 60 && !gm->runEnded(); ++frame, ++run.frames)
        engine.runFrame(1.0f / 60);
    run.frameSeconds = secondsSince(t1) - (physics.watchingSeconds - watchedBefore);
    run.physicsSeconds = physics.seconds;
    run.gameSeconds = engine.time().unscaledTime();
    run.steps = physics.stepsTaken;
    for (int i = 0; i < 7; ++i)
        run.totals[i] = physics.totals[i];
    run.digest = physics.digest;
    run.end = saved::get(keys::GameOver);
    if (run.end.empty())
        run.end = gm->runEnded() ? "Ended" : "StillDriving";
    run.score = gm->gamescore;
    run.earning = saved::get(keys::Earning);
    const content::LevelFile* file = content::gameLevels().level(level);
    if (run.end == "LevelComplete" && file && gm->finishSeconds() >= 0.0f)
        run.secondsLeft = file->timeLimit - gm->finishSeconds();
    return run;
}

} // namespace skyramp::bench
