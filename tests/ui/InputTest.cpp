/*
 * Feeds key, controller and pointer events to the input of a UiWorld and checks what they cause:
 * axes in the vehicle's raw input, calls to back handlers and buttons that are held. The tests
 * read these results straight after the event, with no frame between. Frames are stepped to show
 * that keyPressed and backPressed last until the frame ends, while keyHeld lasts until the
 * release.
 */
#include <gtest/gtest.h>
#include <vector>

#include "UiTestWorld.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"

namespace skyramp {
namespace {

using test::UiWorld;

// One row of the table: the keys held together and the axes they should give, with steer -1 for
// left and 1 for right. The name becomes part of the test's name, so it must be unique and free of
// spaces and hyphens.
struct KeyCase {
    const char* name;
    std::vector<Key> held;
    float throttle, brake, steer, handbrake;
};

class KeyboardDriving : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardDriving, HeldKeysBecomeDriverAxesAndReleaseBackToZero) {
    UiWorld w;
    for (Key k : GetParam().held)
        w.input.keyDown(k);
    // A reference, not a copy, so the check after the keys are released reads the new values.
    const RawDriverInput& raw = w.vehicle.raw;
    EXPECT_EQ(raw.keyThrottle, GetParam().throttle);
    EXPECT_EQ(raw.keyBrake, GetParam().brake);
    EXPECT_EQ(raw.keySteer, GetParam().steer);
    EXPECT_EQ(raw.keyHandbrake, GetParam().handbrake);
    for (Key k : GetParam().held)
        w.input.keyUp(k);
    EXPECT_EQ(raw.keyThrottle + raw.keyBrake + raw.keySteer + raw.keyHandbrake, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardDriving,
                         ::testing::Values(KeyCase{"Arrows", {Key::Up, Key::Left}, 1, 0, -1, 0},
                                           KeyCase{"Wasd", {Key::S, Key::D}, 0, 1, 1, 0},
                                           KeyCase{"BothWaysCancel", {Key::Left, Key::Right}, 0, 0, 0, 0},
                                           KeyCase{"Handbrake", {Key::W, Key::Space}, 1, 0, 0, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(Input, ControllerTriggersDriveAndTheStickSteersPastItsDeadZone) {
    UiWorld w;
    w.input.controllerAxis(PadAxis::TriggerRight, 0.6f);
    // Inside the dead zone, so the steering must be exactly 0 and not merely small.
    w.input.controllerAxis(PadAxis::LeftX, 0.1f);
    EXPECT_FLOAT_EQ(w.vehicle.raw.keyThrottle, 0.6f);
    EXPECT_EQ(w.vehicle.raw.keySteer, 0.0f);
    w.input.controllerAxis(PadAxis::LeftX, -1.0f);
    EXPECT_FLOAT_EQ(w.vehicle.raw.keySteer, -1.0f);
    EXPECT_FALSE(w.vehicle.raw.keySteerDigital) << "the stick steers by degrees";
    w.input.keyDown(Key::Right); // the stronger of stick and keys wins; equal keeps the keys
    EXPECT_FLOAT_EQ(w.vehicle.raw.keySteer, 1.0f);
    EXPECT_TRUE(w.vehicle.raw.keySteerDigital) << "a key is full lock or nothing";
    // The trigger was never let go, so removal itself has to clear its 0.6.
    w.input.controllerRemoved();
    EXPECT_EQ(w.vehicle.raw.keyThrottle, 0.0f);
}

TEST(Input, TheBackKeyGoesToTheMostRecentlyShownHandler) {
    UiWorld w;
    std::vector<std::string> calls;
    SceneObject& menu = ui::panel(w.root, "Menu");
    menu.addComponent<BackKey>()->onBack = [&] { calls.push_back("menu"); };
    SceneObject& popup = ui::panel(w.root, "Popup");
    popup.addComponent<BackKey>()->onBack = [&] { calls.push_back("popup"); };
    w.input.keyDown(Key::Escape);
    w.input.keyUp(Key::Escape);
    // With the popup hidden, the menu is the most recently shown handler left.
    popup.hide();
    w.input.keyDown(Key::Back);
    w.input.controllerButton(PadButton::Back, true);
    // Escape reached the popup; the Back key and the controller's Back button each reached the
    // menu.
    EXPECT_EQ(calls, (std::vector<std::string>{"popup", "menu", "menu"}));
    EXPECT_TRUE(w.input.backPressed());
    w.frames(1);
    EXPECT_FALSE(w.input.backPressed());
}

TEST(Input, KeyPressedIsTrueUntilTheFrameEndsAndHeldUntilReleased) {
    UiWorld w;
    w.input.keyDown(Key::P);
    EXPECT_TRUE(w.input.keyPressed(Key::P));
    w.input.keyDown(Key::P); // key repeat is not a new press
    w.frames(1);
    EXPECT_FALSE(w.input.keyPressed(Key::P));
    EXPECT_TRUE(w.input.keyHeld(Key::P));
    w.input.keyUp(Key::P);
    EXPECT_FALSE(w.input.keyHeld(Key::P));
}

TEST(Input, EachFingerPressesItsOwnControl) {
    UiWorld w;
    int gas = 0, brake = 0;
    Button& g = ui::button(w.root, "Gas", "GAS", {{1.0f, 1.0f}, {-100, -100}, {150, 150}});
    Button& b = ui::button(w.root, "Brake", "BRAKE", {{0.0f, 1.0f}, {100, -100}, {150, 150}});
    g.onPress = [&] { ++gas; };
    b.onPress = [&] { ++brake; };
    // The first argument tells the fingers apart, so lifting finger 1 below must leave finger 2's
    // button held.
    w.input.pointerDown(1, w.centreOf(g.gameObject()));
    w.input.pointerDown(2, w.centreOf(b.gameObject()));
    EXPECT_TRUE(g.held());
    EXPECT_TRUE(b.held());
    w.input.pointerUp(1, w.centreOf(g.gameObject()));
    EXPECT_FALSE(g.held());
    EXPECT_TRUE(b.held());
    // One call for each press; the release adds none.
    EXPECT_EQ(gas + brake, 2);
}

} // namespace
} // namespace skyramp
