#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/GlRequirement.h"
#include "vehicle/nos.h"

namespace skyramp {
namespace {

// Draw calls a frame that phones and WebGL can afford.
constexpr int kDrawBudget = 150;

// Every scene the player sees, at every quality level, counted by the renderer frame by frame.
// Where a scene is still over the budget its figure of today stands in, so it cannot grow
// unnoticed: the open map's reach and the results screen over the road at the medium and high
// levels, and level 9, the busiest (a street of houses, pedestrians and a long reach). The
// game's random draws are seeded, so each drive repeats.
struct Case {
    const char* name;
    const char* scene;
    int level;     // career level; 0: free roam (driving scenes only)
    bool drive;    // the autopilot drives, with nitro and motion blur on
    bool complete; // then the results screen
    int most[3];   // draws a frame allowed at quality levels 0, 1 and 2
};

constexpr Case kCases[] = {
    {"MainMenu", "MainMenuPanel", 0, false, false, {kDrawBudget, kDrawBudget, kDrawBudget}},
    {"Garage", "VehiclePanel", 0, false, false, {kDrawBudget, kDrawBudget, kDrawBudget}},
    {"LevelSelection", "LevelPanel", 0, false, false, {kDrawBudget, kDrawBudget, kDrawBudget}},
    {"Driving", "GameplayPanel", 3, true, false, {kDrawBudget, kDrawBudget, kDrawBudget}},
    {"BusiestDriving", "GameplayPanel", 9, true, false, {185, 225, 225}},
    {"FreeRoam", "GameplayPanel", 0, true, false, {kDrawBudget, 165, 245}},
    {"Results", "GameplayPanel", 1, true, true, {kDrawBudget, 160, 160}},
};

struct DrawBudget : ::testing::TestWithParam<int> {
    Engine engine;
    WindowSystem* window = nullptr;

    DrawBudget() {
        engine.log().echoToStderr(false);
        WindowOptions options;
        options.hidden = true;
        options.width = 1280;
        options.height = 720;
        window = &engine.addSystem<WindowSystem>(engine, options);
        engine.device().setResolution(1280, 720, false);
        content::assembleEngine(engine);
        content::registerAll(engine);
        // What is drawn does not depend on the 3D view's size: a small one keeps the test quick.
        engine.device().setSceneScale(0.1f);
    }
    bool ok() const { return window->ok(); }

    // The most draw calls of any frame over `seconds`.
    int mostDraws(float seconds) {
        int most = 0;
        for (int i = 0; i < int(seconds * 15.0f); ++i) {
            engine.runFrame(1.0f / 15.0f);
            most = std::max(most, RenderSystem::in(engine)->stats().drawCalls);
        }
        return most;
    }
};

TEST_P(DrawBudget, EverySceneStaysWithinItsDrawsAFrame) {
    REQUIRE_GL(*this);
    const int quality = GetParam();
    const keys::IntKey flags[3] = {keys::LowQuality, keys::MediumQuality, keys::HighQuality};
    saved::set(flags[quality], 1);
    for (const Case& c : kCases) {
        saved::set(keys::FreeMode, c.drive && c.level == 0 ? 1 : 0);
        if (c.level > 0)
            saved::set(keys::Level, c.level);
        engine.random().seed(1); // the same drive every time
        engine.loadScene(c.scene);
        int most = 0;
        if (c.drive) {
            engine.system<VehicleInputSystem>()->autopilot = true;
            most = mostDraws(8.0f); // the cinematic countdown
            ScreenEffects& fx = RenderSystem::in(engine)->effects();
            fx.motionBlur = true;
            fx.motionBlurAmount = 0.5f;
            if (nos::inst)
                nos::inst->NitroDownFun();
            most = std::max(most, mostDraws(3.0f));
            if (c.complete) {
                ASSERT_NE(GamePlayManager::instance, nullptr);
                GamePlayManager::instance->LevelComplete();
                most = std::max(most, mostDraws(4.0f));
            }
        } else {
            most = mostDraws(3.0f);
        }
        EXPECT_EQ(engine.device().qualityLevel(), quality) << c.name;
        EXPECT_GT(most, 0) << c.name << ": nothing drawn";
        EXPECT_LE(most, c.most[quality]) << c.name << " at quality " << quality;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryQualityLevel, DrawBudget, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == 0 ? "Low" : info.param == 1 ? "Medium" : "High");
    });

} // namespace
} // namespace skyramp
