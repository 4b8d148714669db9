#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

namespace {

struct Finish {
    float atFinish = -1.0f; // time left when the car crossed the finish
    float left = -1.0f;     // time left when the results were handed over
    std::string gameOver;
};

// One full-skill autopilot run of a level at a fixed frame time, in a fresh engine.
Finish driveAt(int level, float frameSeconds) {
    Engine engine;
    engine.log().echoToStderr(false);
    content::assembleEngine(engine);
    content::registerAll(engine);
    const content::LevelFile* file = content::gameLevels().level(level);
    if (!file)
        return {};
    auto* input = engine.system<VehicleInputSystem>();
    input->autopilot = true;
    input->casualAutopilot = false;
    saved::set(keys::Vehicle, 0);
    saved::set(keys::Level, level);
    engine.loadScene("GameplayPanel");
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm)
        return {};
    Finish out;
    const int frames = int((file->timeLimit * 2.0f + 30.0f) / frameSeconds);
    for (int frame = 0; frame < frames && !gm->runEnded(); ++frame) {
        engine.runFrame(frameSeconds);
        if (out.atFinish < 0.0f && gm->runEnding())
            out.atFinish = gm->mytime;
    }
    out.left = gm->mytime;
    out.gameOver = saved::get(keys::GameOver);
    return out;
}

class FrameRate : public ::testing::TestWithParam<int> {};

// The same run whatever the frame rate: the full autopilot's time left is the same at 30, 50,
// 60 and 100 frames a second, within half a second.
TEST_P(FrameRate, TheAutopilotLeavesTheSameTimeAtEveryFrameRate) {
    const int level = GetParam();
    const float rates[] = {30.0f, 50.0f, 60.0f, 100.0f};
    float lo = 1e9f, hi = -1e9f;
    for (float rate : rates) {
        const Finish f = driveAt(level, 1.0f / rate);
        std::printf("level %d at %3.0f fps: %.2f s left at the finish, %.2f s at the results (%s)\n", level,
                    rate, f.atFinish, f.left, f.gameOver.c_str());
        EXPECT_EQ(f.gameOver, "LevelComplete") << "level " << level << " at " << rate << " fps";
        lo = std::min(lo, f.left);
        hi = std::max(hi, f.left);
    }
    EXPECT_LE(hi - lo, 0.5f) << "level " << level << ": time left spreads from " << lo << " to " << hi
                             << " s";
}

INSTANTIATE_TEST_SUITE_P(EarlyMiddleLate, FrameRate, ::testing::Values(1, 5, 17),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
