/*
 * Simulates a phone or a desktop at chosen frame rates and checks when the picture is scaled down,
 * how far, and when it is restored. A placed adjuster samples the frames that run() produces; slow
 * ones over its low-rate period lead to a step, which lands in the device and in the saved keys.
 * Those keys carry the lowered state to the next adjuster, so the order in which adjusters are
 * placed matters within a test.
 */
#include <gtest/gtest.h>

#include "core/QualitySettingsAdjuster.h"
#include "core/SavedState.h"
#include "core/settings/SettingsEffects.h"
#include "platform/engine/Engine.h"

using namespace skyramp;
using SceneType = QualitySettingsAdjuster::SceneType;

namespace {

// On a phone: the adjuster owns the screen's resolution.
struct AdjusterFixture : ::testing::Test {
    Engine engine;
    AdjusterFixture() {
        engine.device().setNativeResolution(1920, 1080);
        engine.device().setHandheld(true);
    }

    // Sets the type before the construction scope closes. Callers check the resolution without
    // running a frame, so they rely on the adjuster having acted on its type by the time this
    // returns.
    QualitySettingsAdjuster* place(SceneType type) {
        Engine::ConstructionScope scope(engine);
        auto* a = engine.createObject("QualitySettings").addComponent<QualitySettingsAdjuster>();
        a->thisSceneType = type;
        return a;
    }
    // The frame time sets the simulated frame rate: 1 s at 1/15 runs 15 frames, which the adjuster
    // sees as 15 frames per second.
    void run(float seconds, float frameTime) {
        for (int i = 0, n = int(seconds / frameTime + 0.5f); i < n; ++i)
            engine.runFrame(frameTime);
    }
    std::pair<int, int> resolution() const {
        return {engine.device().screenWidth(), engine.device().screenHeight()};
    }
};

} // namespace

TEST_F(AdjusterFixture, FirstLaunchRecordsFullResolutionAndStepsDownAfterLowFrameRate) {
    auto* a = place(SceneType::Gameplay);
    EXPECT_EQ(saved::get(keys::GotOriginals), 1);
    EXPECT_EQ(saved::get(keys::OriginalResolutionWidth), 1920);
    EXPECT_TRUE(engine.device().fullScreen());
    engine.time().setFixedDeltaTime(0.02f);

    // Stops half a second short of the low-rate period, then runs one second more to cross it. The
    // first step is nine tenths of 1920 by 1080, which is 1728 by 972.
    run(a->timerForFPS_Low - 0.5f, 1.0f / 15);
    EXPECT_FALSE(saved::has(keys::ScreenResolutionWidth.name));
    run(1.0f, 1.0f / 15);
    EXPECT_EQ(resolution(), std::make_pair(1728, 972));
    EXPECT_FALSE(engine.device().fullScreen());
    EXPECT_EQ(saved::get(keys::ScreenResolutionCounter), 1);
    EXPECT_EQ(saved::get(keys::ScreenResolutionWidth), 1728);
    // The step also lengthens the physics step from 0.02 s, so slow frames need fewer physics
    // updates.
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.0334f);
}

TEST_F(AdjusterFixture, ExactlyTwentyFramesPerSecondIsNotLowAndPausedFramesGiveNoSample) {
    auto* a = place(SceneType::Gameplay);
    run(a->timerForFPS_Low * 3, 1.0f / 20);
    EXPECT_FLOAT_EQ(a->currentFrameRate, 20.0f);
    engine.time().setTimeScale(0.0f);
    // Frames of 1/10 s would count as low if sampled, so a timer still at zero shows that a time
    // scale of 0 stops the sampling.
    run(a->timerForFPS_Low * 3, 1.0f / 10);
    EXPECT_FLOAT_EQ(a->timer, 0.0f);
    EXPECT_FALSE(saved::has(keys::ScreenResolutionWidth.name));
    EXPECT_EQ(resolution(), std::make_pair(1280, 720)) << "nothing was changed";
}

TEST_F(AdjusterFixture, StepsStopAtSixTenthsAndTheNextDrivingSceneResumes) {
    auto* a = place(SceneType::Gameplay);
    // Six periods leave room for more than the four steps from 0.9 down to 0.6, so the size shows
    // the floor: 0.6 of 1920 by 1080 is 1152 by 648. The live counter ends at 4 while the saved
    // one stays at 3, and it is the saved value that the next adjuster takes up.
    run(a->timerForFPS_Low * 6, 1.0f / 10);
    EXPECT_EQ(resolution(), std::make_pair(1152, 648));
    EXPECT_EQ(a->counter, 4);
    EXPECT_EQ(saved::get(keys::ScreenResolutionCounter), 3);

    // Puts the full size back by hand, so the lowered size seen next can only come from the new
    // adjuster.
    engine.device().setResolution(1920, 1080, false);
    auto* next = place(SceneType::Gameplay);
    EXPECT_EQ(resolution(), std::make_pair(1152, 648)) << "the lowered resolution is re-applied";
    EXPECT_EQ(next->counter, 3);

    place(SceneType::Mainmenu);
    EXPECT_EQ(resolution(), std::make_pair(1920, 1080)) << "the main menu restores the full resolution";
}

TEST_F(AdjusterFixture, QualityChangeRestoresFullResolutionAndStartsOver) {
    auto* a = place(SceneType::Gameplay);
    // Two periods give two steps, to 0.8 of the full size.
    run(a->timerForFPS_Low * 2 + 0.5f, 1.0f / 10);
    EXPECT_EQ(resolution(), std::make_pair(1536, 864));
    a->QualityChange();
    EXPECT_EQ(resolution(), std::make_pair(1920, 1080));
    EXPECT_FALSE(saved::has(keys::ScreenResolutionCounter.name));
    EXPECT_EQ(a->counter, 0);
    // With the counter back at zero the next step is 0.9 again; carrying on from before would have
    // given 0.7.
    run(a->timerForFPS_Low + 0.5f, 1.0f / 10);
    EXPECT_EQ(resolution(), std::make_pair(1728, 972));
}

// On the desktop the window stays as the player left it: no full screen, the output keeps the
// window's size in every scene, and the steps scale only the 3D view; choosing a quality in a
// settings panel brings the full view back.
TEST_F(AdjusterFixture, OnTheDesktopStepsScaleOnlyTheViewAndTheWindowStays) {
    Device& device = engine.device();
    device.setHandheld(false);
    device.setResolution(1280, 720, false); // the window
    auto* a = place(SceneType::Gameplay);
    engine.time().setFixedDeltaTime(0.02f);
    EXPECT_FALSE(device.fullScreen());
    // The last value repeats because a fifth slow period must not go below 0.6.
    const float expected[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.6f};
    for (float scale : expected) {
        run(a->timerForFPS_Low + 0.5f, 1.0f / 15);
        EXPECT_NEAR(device.sceneScale(), scale, 1e-3f);
        EXPECT_EQ(resolution(), std::make_pair(1280, 720));
        EXPECT_FALSE(device.fullScreen());
    }
    // Goes through the settings code instead of the adjuster's own method, so this also checks
    // that the choice reaches the adjuster.
    settings::chooseQualityLevel(1);
    EXPECT_FLOAT_EQ(device.sceneScale(), 1.0f);
    EXPECT_FALSE(saved::has(keys::ScreenResolutionWidth.name));
    run(a->timerForFPS_Low + 0.5f, 1.0f / 15);
    EXPECT_NEAR(device.sceneScale(), 0.9f, 1e-3f) << "the adjuster starts over";

    // The old adjuster is removed and a few frames run, so only the main menu's adjuster is there
    // to answer for the scale. The view was last seen at 0.9.
    engine.destroy(&a->gameObject());
    run(0.1f, 1.0f / 60);
    place(SceneType::Mainmenu);
    EXPECT_FLOAT_EQ(device.sceneScale(), 1.0f);
    EXPECT_EQ(resolution(), std::make_pair(1280, 720)) << "menus at the window's size";
}
