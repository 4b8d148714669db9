/*
 * Plays the career levels in the real driving scene with the autopilot at the wheel, once per
 * skill. A generator yields the level and skill pairs; the test body looks up the level's time
 * limit, sets up the autopilot, loads the scene and steps frames until the run ends or a frame
 * budget is spent. The saved game-over state and the time left on the clock then decide the
 * result.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "game/DrivingSceneFixture.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

namespace {

struct CareerRun {
    int level;
    bool casual;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of CareerRun.
void PrintTo(const CareerRun& run, std::ostream* out) {
    *out << "level " << run.level << (run.casual ? " casual" : " full skill");
}

std::string runName(const ::testing::TestParamInfo<CareerRun>& info) {
    return "Level" + std::to_string(info.param.level) + (info.param.casual ? "Casual" : "FullSkill");
}

class CareerLevelRun : public skyramp::testing::DrivingSceneFixture,
                       public ::testing::WithParamInterface<CareerRun> {};

// Every career level, played headless by the autopilot at both skills. The full-skill driver
// must finish with at least 15 % of the time limit left, the casual one inside the limit.
TEST_P(CareerLevelRun, TheAutopilotFinishesInsideTheTimeLimit) {
    const CareerRun run = GetParam();
    const content::LevelFile* level = content::gameLevels().level(run.level);
    ASSERT_NE(level, nullptr);
    ASSERT_GT(level->timeLimit, 0.0f);
    auto* input = engine.system<VehicleInputSystem>();
    input->autopilot = true;
    input->casualAutopilot = run.casual;
    saved::set(keys::Vehicle, 0);
    ASSERT_NE(loadLevel(run.level), nullptr);
    ASSERT_NE(car, nullptr);

    std::ostringstream trace; // where the car was, every five seconds, for a failing run
    // Bounds a run that never ends: a limit of 100 s allows 230 s, or 13,800 frames.
    const int frames = int((level->timeLimit * 2.0f + 30.0f) * 60.0f);
    for (int frame = 0; frame < frames && !gm->runEnded(); ++frame) {
        engine.runFrame(1.0f / 60);
        // 120 frames are two simulated seconds, so the labels run t0s, t2s, t4s.
        if (frame % 120 == 0) {
            const Vec3 p = car->position();
            trace << " t" << frame / 60 << "s(" << int(p.x) << "," << int(p.y) << "," << int(p.z) << ")"
                  << int(gm->KMH) << "kmh";
        }
    }
    // The clock counts down: with a 100 s limit the full-skill driver needs at least 15 here.
    const float left = gm->mytime;
    EXPECT_EQ(saved::get(keys::GameOver), "LevelComplete") << "the car's path:" << trace.str();
    if (run.casual)
        EXPECT_GT(left, 0.0f) << "the casual driver finishes inside the limit";
    else
        EXPECT_GE(left, 0.15f * level->timeLimit)
            << "the full-skill driver leaves 15 % of the " << level->timeLimit << " s limit; it used "
            << level->timeLimit - left << " s";
    std::printf("level %d %s: %.1f s of %.0f s used\n", run.level, run.casual ? "casual" : "full",
                level->timeLimit - left, level->timeLimit);
}

std::vector<CareerRun> everyLevelAndSkill() {
    std::vector<CareerRun> runs;
    // Level numbers start at 1; with two skills each this makes 40 runs.
    for (int level = 1; level <= 20; ++level)
        for (bool casual : {false, true})
            runs.push_back({level, casual});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(AllTwenty, CareerLevelRun, ::testing::ValuesIn(everyLevelAndSkill()), runName);

} // namespace
