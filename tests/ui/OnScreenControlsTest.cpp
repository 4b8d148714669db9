/*
 * Feeds simulated touches and accelerometer readings to the touch controls and checks what arrives
 * in the vehicle's raw input. The tests build a fresh world, place the controls under test on its
 * canvas and read the result back from the vehicle. Pointer events show in the raw input at once,
 * while the tilt, the wheel's return and the choice of scheme are read after frames have run.
 * Positions are pixels with y growing downwards, on a screen centred at (640, 360).
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace skyramp {
namespace {

using test::UiWorld;

template <class T> T& control(UiWorld& w, const char* name, ui::Place place) {
    SceneObject& o = ui::box(w.root, name, place);
    o.addComponent<UiImage>();
    return *o.addComponent<T>();
}

// The pointers have different ids, so one finger can lift while the other stays down. The gas gets
// no pointerUp: hiding its object has to let go, or the car would keep driving with no pedal on
// the screen.
TEST(OnScreenControls, PedalsHoldTheirInputWhileTouchedAndLetGoWhenHidden) {
    UiWorld w;
    auto& gas = control<DrivePedal>(w, "Gas", {{1.0f, 1.0f}, {-100, -100}, {150, 150}});
    auto& left = control<DrivePedal>(w, "Left", {{0.0f, 1.0f}, {100, -100}, {150, 150}});
    left.role = DrivePedal::Role::Left;
    w.input.pointerDown(1, w.centreOf(gas.gameObject()));
    w.input.pointerDown(2, w.centreOf(left.gameObject()));
    EXPECT_TRUE(w.vehicle.raw.gasButton);
    EXPECT_TRUE(w.vehicle.raw.leftButton);
    w.input.pointerUp(2, w.centreOf(left.gameObject()));
    EXPECT_FALSE(w.vehicle.raw.leftButton);
    gas.gameObject().hide(); // the controls panel closes under the finger
    EXPECT_FALSE(w.vehicle.raw.gasButton);
}

TEST(OnScreenControls, TheWheelTurnsWithTheFingerUpToFullLockAndSpringsBack) {
    UiWorld w;
    auto& wheel = control<SteeringWheelControl>(w, "Wheel", {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    wheel.maxAngle = 90.0f;
    w.input.pointerDown(0, {640, 260}); // top of the wheel
    w.input.pointerMove(0, {740, 360}); // a quarter turn clockwise: full right
    // The output is the turned angle over maxAngle: 90 / 90 = 1.
    EXPECT_NEAR(w.vehicle.raw.steeringWheel, 1.0f, 1e-4f);
    EXPECT_NEAR(wheel.gameObject().getComponent<UiRect>()->rotation, 90.0f, 1e-3f);
    w.input.pointerMove(0, {640, 460}); // further round stays at full lock
    EXPECT_NEAR(w.vehicle.raw.steeringWheel, 1.0f, 1e-4f);
    w.input.pointerUp(0, {640, 460});
    w.engine.time().setTimeScale(0.0f); // springs back on unscaled time
    w.frames(30);
    // Compared exactly: the spring has to land on zero, since a small remainder would keep
    // steering the car.
    EXPECT_EQ(w.vehicle.raw.steeringWheel, 0.0f);
}

TEST(OnScreenControls, TheJoystickSteersWithXAndDrivesWithUpAndDown) {
    UiWorld w;
    auto& stick = control<JoystickControl>(w, "Stick", {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    stick.knob = ui::box(stick.gameObject(), "Knob", {{0.5f, 0.5f}, {0, 0}, {60, 60}}).getComponent<UiRect>();
    w.input.pointerDown(0, {640, 360});
    // From the centre this is 50 right and 100 up, about 111.8 long and so past the radius of 100.
    // Cut to length 1 it becomes roughly (0.45, 0.89), with y now positive upwards.
    w.input.pointerMove(0, {690, 260}); // right a little, up past the rim
    glm::vec2 v = w.vehicle.raw.joystick;
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
    EXPECT_GT(v.y, 0.8f);
    EXPECT_GT(v.x, 0.3f);
    EXPECT_NEAR(glm::length(stick.knob->anchoredPosition), 100.0f, 0.01f);
    w.input.pointerUp(0, {690, 260});
    EXPECT_EQ(w.vehicle.raw.joystick, glm::vec2(0.0f));
}

TEST(OnScreenControls, TiltFollowsTheAccelerometerPastItsDeadZone) {
    UiWorld w;
    auto* tilt = w.root.addComponent<TiltControl>();
    tilt->fullTilt = 30.0f;
    // Without a dead zone the output is simply the angle over fullTilt: 30 / 30 = 1, then -15 / 30
    // = -0.5.
    tilt->deadZone = 0.0f;
    const float g = 9.81f;
    w.input.setAccelerometer({0.0f, g * 0.5f, g * 0.866f}); // 30° along the long side
    w.frames(2);
    EXPECT_NEAR(w.vehicle.raw.tilt, 1.0f, 1e-3f);
    w.input.setAccelerometer({0.0f, -g * 0.2588f, g * 0.9659f}); // 15° the other way
    w.frames(1);
    EXPECT_NEAR(w.vehicle.raw.tilt, -0.5f, 1e-3f);
}

TEST(OnScreenControls, TheSchemeViewShowsOnlyTheCurrentScheme) {
    UiWorld w;
    SceneObject& buttons = w.root.createChild("Buttons");
    SceneObject& wheel = w.root.createChild("Wheel");
    SceneObject& stick = w.root.createChild("Stick");
    // The view sits on the root, outside the three objects it switches, so it stays active
    // whichever of them is hidden.
    auto* view = w.root.addComponent<ControlSchemeView>();
    view->touchButtons = &buttons;
    view->steeringWheel = &wheel;
    view->joystick = &stick;
    w.frames(1);
    EXPECT_TRUE(buttons.activeSelf());
    EXPECT_FALSE(wheel.activeSelf());
    w.vehicle.mode = ControllerMode::SteeringWheel;
    w.frames(1);
    EXPECT_FALSE(buttons.activeSelf());
    EXPECT_TRUE(wheel.activeSelf());
    EXPECT_FALSE(stick.activeSelf());
}

} // namespace
} // namespace skyramp
