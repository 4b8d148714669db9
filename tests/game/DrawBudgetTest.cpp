#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

// Every scene the player sees, at every quality level, counted by the renderer frame by frame:
// the menus, every career level driven, free roam and the results screen. The game's random
// draws are seeded, so each drive repeats.
struct Case {
    std::string name;
    const char* scene;
    int level;     // career level; 0: free roam (driving scenes only)
    bool drive;    // the autopilot drives, with nitro and motion blur on
    bool complete; // then the results screen
};

std::vector<Case> everyScene() {
    std::vector<Case> cases = {
        {"MainMenu", "MainMenuPanel", 0, false, false},    {"Garage", "VehiclePanel", 0, false, false},
        {"LevelSelection", "LevelPanel", 0, false, false}, {"FreeRoam", "GameplayPanel", 0, true, false},
        {"Results", "GameplayPanel", 1, true, true},
    };
    for (int level = 1; level <= 20; ++level)
        cases.push_back({"DrivingLevel" + std::to_string(level), "GameplayPanel", level, true, false});
    return cases;
}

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
    for (const Case& c : everyScene()) {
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
        EXPECT_LE(most, kDrawBudget) << c.name << " at quality " << quality;
        std::printf("%s at quality %d: at most %d draws a frame\n", c.name.c_str(), quality, most);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryQualityLevel, DrawBudget, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == 0 ? "Low" : info.param == 1 ? "Medium" : "High");
    });

} // namespace
} // namespace skyramp
