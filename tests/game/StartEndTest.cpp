#include <gtest/gtest.h>

#include "driving/GamePlayManager.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct StartEnd : skyramp::testing::DrivingSceneFixture, ::testing::WithParamInterface<int> {};

} // namespace

// Holding reverse from GO backs the car into the closed start end: it stays on the deck and the
// run goes on.
TEST_P(StartEnd, ReversingFromTheStartStopsAtTheClosedEnd) {
    ASSERT_NE(loadLevel(GetParam()), nullptr);
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<CarController>();
    for (int frame = 0; frame < 60 * 20 && !gm->istart; ++frame)
        engine.runFrame(1.0f / 60); // the countdown, whichever kind the level has
    ASSERT_TRUE(gm->istart) << "GO";
    const float deck = car->position().y;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        controller->throttle = 0.0f;
        controller->brake = 1.0f;
        engine.runFrame(1.0f / 60);
    }
    EXPECT_GT(car->position().y, deck - 1.0f) << "still on the deck";
    EXPECT_FALSE(gm->gameover);
    EXPECT_NE(gm->StatusText->text, "MISSION FAIL");
}

INSTANTIATE_TEST_SUITE_P(Levels, StartEnd, ::testing::Values(1, 7, 14, 20));
