/*
 * Runs UiAnimator motions on boxes in a small UI world and reads back the result. An animator
 * writes to the motion part of the box's UiRect, which layout combines with the authored
 * placement, so the tests look at either the motion fields or the laid-out screen box. Time moves
 * only through frames(), and the engine's time scale decides whether a motion that follows game
 * time advances.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiRect.h"

namespace skyramp {
namespace {

using test::UiWorld;

TEST(UiAnimator, MovesOnUnscaledTimeOverAPausedGameAndResetsWhenSwitchedOff) {
    UiWorld w;
    SceneObject& star = ui::box(w.root, "Star", {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    auto* pulse = star.addComponent<UiAnimator>();
    pulse->motion = UiAnimator::Motion::Pulse;
    pulse->period = 1.0f;
    pulse->amount = 0.2f;
    w.engine.time().setTimeScale(0.0f);
    w.frames(30); // half a period: the widest point
    UiRect* rect = star.getComponent<UiRect>();
    EXPECT_NEAR(rect->motion.scale, 1.2f, 1e-3f);
    // Layout takes the motion in: 100 units wide × 1.2 = 120.
    EXPECT_NEAR(layoutOf(star, w.ui.screenSize())->screen.size().x, 120.0f, 0.1f);
    pulse->setEnabled(false);
    EXPECT_EQ(rect->motion.scale, 1.0f);
    EXPECT_EQ(rect->scale, glm::vec2(1.0f)); // the authored scale was never touched
}

TEST(UiAnimator, ScaledMotionsFreezeWithTheGame) {
    UiWorld w;
    SceneObject& wheel = ui::box(w.root, "Wheel", {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    auto* spin = wheel.addComponent<UiAnimator>();
    spin->motion = UiAnimator::Motion::Spin;
    spin->amount = 90.0f;
    spin->unscaledTime = false;
    // Sixty frames make one second, so an amount of 90 turns the wheel by about 90.
    w.frames(60);
    float turned = wheel.getComponent<UiRect>()->motion.rotation;
    EXPECT_NEAR(turned, 90.0f, 0.5f);
    w.engine.time().setTimeScale(0.0f);
    w.frames(60);
    // Compared exactly, because at time scale 0 the rotation must not change at all.
    EXPECT_EQ(wheel.getComponent<UiRect>()->motion.rotation, turned);
}

TEST(UiAnimator, OneShotSlideEndsWhereTheScenePlacedIt) {
    UiWorld w;
    SceneObject& banner = ui::box(w.root, "Banner", {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    UiAnimator* slide = nullptr;
    {
        Engine::ConstructionScope building(w.engine); // fields are set before it is enabled
        slide = banner.addComponent<UiAnimator>();
        slide->motion = UiAnimator::Motion::SlideIn;
        slide->from = {-800.0f, 0.0f};
        slide->period = 0.5f;
    }
    // The start offset is in place before any frame runs, so the banner is not seen at its resting
    // place first.
    EXPECT_EQ(banner.getComponent<UiRect>()->motion.offset.x, -800.0f);
    // 40 frames are about 0.67 s, past the 0.5 s period.
    w.frames(40);
    EXPECT_TRUE(slide->finished());
    EXPECT_EQ(layoutOf(banner, w.ui.screenSize())->screen.center(), glm::vec2(640, 360));
}

} // namespace
} // namespace skyramp
