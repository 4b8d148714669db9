#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/DrivingLine.h"
#include "driving/GamePlayManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "tests/game/DrivingSceneFixture.h"
#include "vehicle/Unwedge.h"

using namespace skyramp;

namespace {

struct UnwedgeFixture : skyramp::testing::DrivingSceneFixture {
    CarController* controller = nullptr;
    void goToGo() {
        ASSERT_NE(loadLevel(1), nullptr);
        ASSERT_NE(car, nullptr);
        controller = car->getComponent<CarController>();
        for (int frame = 0; frame < 60 * 20 && !gm->istart; ++frame)
            engine.runFrame(1.0f / 60);
        ASSERT_TRUE(gm->istart);
    }
    const std::vector<Vec3>& line() const { return gm->levels[0].roadLine; }
};

} // namespace

// Reverse held from GO backs the car into the closed start end, where it sits pushing against
// the wall: two seconds below walking pace there and it is back on the road on the driving line,
// facing along it, with the notice, and no life gone.
TEST_F(UnwedgeFixture, ACarStuckAgainstAWallIsPutBackOnTheRoadFacingAlongIt) {
    goToGo();
    const int lives = gm->PlayerHealth;
    bool noticeSeen = false;
    float firstStill = -1.0f;
    int frame = 0;
    for (; frame < 60 * 12 && !engine.log().contains("Unwedge:"); ++frame) {
        controller->throttle = 0.0f;
        controller->brake = 1.0f;
        engine.runFrame(1.0f / 60);
        if (firstStill < 0.0f && car->getComponent<Rigidbody>()->speed() < 0.5f && frame > 60)
            firstStill = float(frame) / 60.0f;
    }
    ASSERT_TRUE(engine.log().contains("Unwedge:")) << "the car was put back";
    EXPECT_GE(float(frame) / 60.0f - firstStill, 1.9f) << "after two seconds stuck, not at once";
    engine.runFrame(1.0f / 60);
    noticeSeen = gm->status->activeSelf() && gm->StatusText->text == Unwedge::kNotice;
    EXPECT_TRUE(noticeSeen);
    const LinePlace place = nearestOnLine(line(), car->position());
    EXPECT_LT(place.distance, 1.5f) << "on the driving line";
    EXPECT_GT(glm::dot(car->forward(), place.along), 0.95f) << "facing along it";
    EXPECT_EQ(gm->PlayerHealth, lives) << "no life taken";
    controller->brake = 0.0f;
    run(2.0f);
    EXPECT_FALSE(gm->status->activeSelf()) << "the notice is short";
}

// Stopping on purpose in the open, away from any wall, is not being stuck.
TEST_F(UnwedgeFixture, ACarStoppedInTheOpenIsLeftWhereItIs) {
    goToGo();
    for (int frame = 0; frame < 60 * 2; ++frame) {
        controller->throttle = 1.0f;
        engine.runFrame(1.0f / 60);
    }
    for (int frame = 0; frame < 60 * 6; ++frame) {
        controller->throttle = 0.0f;
        controller->handbrake = 1.0f;
        engine.runFrame(1.0f / 60);
    }
    EXPECT_FALSE(engine.log().contains("Unwedge:"));
}

// A car that landed on its roof is as stuck as one against a wall.
TEST_F(UnwedgeFixture, ACarOnItsRoofIsPutBackOnItsWheels) {
    goToGo();
    car->setPosition(Vec3(0.0f, 101.5f, 40.0f));
    car->setRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 0, 1)));
    run(1.5f);
    EXPECT_FALSE(engine.log().contains("Unwedge:")) << "not at once";
    run(1.5f);
    ASSERT_TRUE(engine.log().contains("Unwedge:"));
    EXPECT_GT(car->up().y, 0.9f) << "on its wheels";
}

// Once the finish is crossed the car skids to a stop, often against the rail: that is the end
// of the run, not a car in trouble, so it stays where it stopped.
TEST_F(UnwedgeFixture, ACarThatStoppedAfterTheFinishStaysWhereItStopped) {
    goToGo();
    gm->FinishReached();
    for (int frame = 0; frame < 60 * 6; ++frame) {
        controller->throttle = 0.0f;
        controller->brake = 1.0f;
        engine.runFrame(1.0f / 60);
    }
    EXPECT_FALSE(engine.log().contains("Unwedge:"));
}
