#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "game/DrivingSceneFixture.h"
#include "platform/input/OnScreenControls.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"
#include "vehicle/Autopilot.h"

using namespace skyramp;

namespace {

struct FollowedAdvice {
    int car;
    int fingerFrames; // how many frames of 1/60 s the fingers follow the advice late
};

void PrintTo(const FollowedAdvice& c, std::ostream* out) {
    *out << "car " << c.car << ", fingers " << c.fingerFrames << " frames late";
}

class ButtonAdvice : public skyramp::testing::DrivingSceneFixture,
                     public ::testing::WithParamInterface<FollowedAdvice> {};

// The button driver only advising, as for a touch play-through in the web page: the devices
// drive, the advice is the on-screen buttons it would hold (full left, right or none, gas and
// brake on or off), everything let go while the controls are hidden, and fingers that hold
// exactly the advised buttons, a little late, finish level 1.
TEST_P(ButtonAdvice, FingersHoldingTheAdvisedButtonsFinishLevel1) {
    const FollowedAdvice c = GetParam();
    auto* input = engine.system<VehicleInputSystem>();
    input->autopilotAdvises = true;
    input->buttonAutopilot = true;
    saved::set(keys::Vehicle, c.car);
    ASSERT_NE(loadLevel(1), nullptr);
    std::map<DrivePedal::Role, DrivePedal*> pedals;
    for (DrivePedal* p : gm->controlpanel->getComponentsInChildren<DrivePedal>(true))
        pedals[p->role] = p;
    std::map<DrivePedal::Role, bool> fingers;
    std::deque<DriverInput> seen; // the advice as the fingers' owner saw it, oldest first

    int heldFrames = 0, steeringFrames = 0, revives = 0, hiddenFrames = 0;
    for (int frame = 0; frame < 60 * 120 && !gm->runEnded(); ++frame) {
        engine.runFrame(1.0f / 60);
        const DriverInput advice = input->pilotAdvice;
        ASSERT_TRUE(advice.steering == -1.0f || advice.steering == 0.0f || advice.steering == 1.0f)
            << "frame " << frame << ": steering " << advice.steering;
        ASSERT_TRUE(advice.throttle == 0.0f || advice.throttle == 1.0f) << "frame " << frame;
        ASSERT_TRUE(advice.brake == 0.0f || advice.brake == 1.0f) << "frame " << frame;
        EXPECT_FALSE(advice.throttle > 0.0f && advice.brake > 0.0f) << "frame " << frame;
        if (advice.throttle + advice.brake + std::abs(advice.steering) > 0.0f) {
            EXPECT_TRUE(advice.digitalSteering) << "advice of buttons, not of a wheel";
        }
        auto* pilot = car->getComponent<Autopilot>();
        ASSERT_NE(pilot, nullptr);
        EXPECT_TRUE(pilot->advisesOnly);
        EXPECT_TRUE(car->getComponent<CarController>()->useDeviceInput) << "the devices drive";
        // The advice changes at the physics step (0.0334 s: every other frame here).
        hiddenFrames = !gm->controlpanel->activeInHierarchy() || gm->runEnding() ? hiddenFrames + 1 : 0;
        if (hiddenFrames > 2) {
            EXPECT_EQ(advice.throttle + advice.brake + std::abs(advice.steering), 0.0f)
                << "frame " << frame << ": advice to hold a button that is not on screen";
        }
        // A player takes the free continue after a fall; the advice waits meanwhile.
        if (gm->ReviveContinue && gm->ReviveContinue->activeInHierarchy()) {
            gm->onemorecontinuebtn();
            ++revives;
        }
        seen.push_back(advice);
        if (int(seen.size()) <= c.fingerFrames)
            continue;
        const DriverInput followed = seen.front();
        seen.pop_front();
        const std::map<DrivePedal::Role, bool> wanted = {
            {DrivePedal::Role::Left, followed.steering < 0.0f},
            {DrivePedal::Role::Right, followed.steering > 0.0f},
            {DrivePedal::Role::Gas, followed.throttle > 0.0f},
            {DrivePedal::Role::Brake, followed.brake > 0.0f},
        };
        for (auto [role, down] : wanted) {
            DrivePedal* pedal = pedals[role];
            if (!pedal || !pedal->enabled() || !pedal->gameObject().activeInHierarchy()) {
                fingers[role] = false; // hidden with the controls: the finger came off
                continue;
            }
            if (down && !fingers[role])
                pedal->onPointerDown(PointerEvent{});
            else if (!down && fingers[role])
                pedal->onPointerUp(PointerEvent{});
            fingers[role] = down;
        }
        heldFrames += fingers[DrivePedal::Role::Gas] ? 1 : 0;
        steeringFrames += input->raw.leftButton || input->raw.rightButton ? 1 : 0;
    }
    EXPECT_EQ(saved::get(keys::GameOver), "LevelComplete") << revives << " continues taken";
    EXPECT_GT(heldFrames, 60 * 5) << "the gas finger drove";
    EXPECT_GT(steeringFrames, 0) << "the steering fingers worked";
}

// Fingers at once, one physics step late and 0.1 s and 0.2 s late (the page's fingers follow the
// advice a frame or so late, on top of the driver's own reaction time).
INSTANTIATE_TEST_SUITE_P(Level1, ButtonAdvice,
                         ::testing::Values(FollowedAdvice{0, 0}, FollowedAdvice{0, 2}, FollowedAdvice{6, 2},
                                           FollowedAdvice{11, 2}, FollowedAdvice{0, 6},
                                           FollowedAdvice{0, 12}),
                         [](const ::testing::TestParamInfo<FollowedAdvice>& info) {
                             return "Car" + std::to_string(info.param.car) + "Late" +
                                    std::to_string(info.param.fingerFrames) + "Frames";
                         });

} // namespace
