#include <gtest/gtest.h>
#include <vector>

#include "UiTestWorld.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"

namespace skyramp {
namespace {

using test::UiWorld;

struct KeyCase {
    const char* name;
    std::vector<SDL_Keycode> held;
    float throttle, brake, steer, handbrake;
};

class KeyboardDriving : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardDriving, HeldKeysBecomeDriverAxesAndReleaseBackToZero) {
    UiWorld w;
    for (SDL_Keycode k : GetParam().held)
        w.input.keyDown(k);
    const RawDriverInput& raw = w.vehicle.raw;
    EXPECT_EQ(raw.keyThrottle, GetParam().throttle);
    EXPECT_EQ(raw.keyBrake, GetParam().brake);
    EXPECT_EQ(raw.keySteer, GetParam().steer);
    EXPECT_EQ(raw.keyHandbrake, GetParam().handbrake);
    for (SDL_Keycode k : GetParam().held)
        w.input.keyUp(k);
    EXPECT_EQ(raw.keyThrottle + raw.keyBrake + raw.keySteer + raw.keyHandbrake, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardDriving,
                         ::testing::Values(KeyCase{"Arrows", {SDLK_UP, SDLK_LEFT}, 1, 0, -1, 0},
                                           KeyCase{"Wasd", {SDLK_s, SDLK_d}, 0, 1, 1, 0},
                                           KeyCase{"BothWaysCancel", {SDLK_LEFT, SDLK_RIGHT}, 0, 0, 0, 0},
                                           KeyCase{"Handbrake", {SDLK_w, SDLK_SPACE}, 1, 0, 0, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(Input, ControllerTriggersDriveAndTheStickSteersPastItsDeadZone) {
    UiWorld w;
    w.input.controllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f);
    w.input.controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    EXPECT_FLOAT_EQ(w.vehicle.raw.keyThrottle, 0.6f);
    EXPECT_EQ(w.vehicle.raw.keySteer, 0.0f);
    w.input.controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    EXPECT_FLOAT_EQ(w.vehicle.raw.keySteer, -1.0f);
    w.input.keyDown(SDLK_RIGHT); // the stronger of stick and keys wins; equal keeps the keys
    EXPECT_FLOAT_EQ(w.vehicle.raw.keySteer, 1.0f);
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
    w.input.keyDown(SDLK_ESCAPE);
    w.input.keyUp(SDLK_ESCAPE);
    popup.hide();
    w.input.keyDown(SDLK_AC_BACK);
    w.input.controllerButton(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"popup", "menu", "menu"}));
    EXPECT_TRUE(w.input.backPressed());
    w.frames(1);
    EXPECT_FALSE(w.input.backPressed());
}

TEST(Input, KeyPressedIsTrueUntilTheFrameEndsAndHeldUntilReleased) {
    UiWorld w;
    w.input.keyDown(SDLK_p);
    EXPECT_TRUE(w.input.keyPressed(SDLK_p));
    w.input.keyDown(SDLK_p); // key repeat is not a new press
    w.frames(1);
    EXPECT_FALSE(w.input.keyPressed(SDLK_p));
    EXPECT_TRUE(w.input.keyHeld(SDLK_p));
    w.input.keyUp(SDLK_p);
    EXPECT_FALSE(w.input.keyHeld(SDLK_p));
}

TEST(Input, EachFingerPressesItsOwnControl) {
    UiWorld w;
    int gas = 0, brake = 0;
    Button& g = ui::button(w.root, "Gas", "GAS", {{1.0f, 1.0f}, {-100, -100}, {150, 150}});
    Button& b = ui::button(w.root, "Brake", "BRAKE", {{0.0f, 1.0f}, {100, -100}, {150, 150}});
    g.onPress = [&] { ++gas; };
    b.onPress = [&] { ++brake; };
    w.input.pointerDown(1, w.centreOf(g.gameObject()));
    w.input.pointerDown(2, w.centreOf(b.gameObject()));
    EXPECT_TRUE(g.held());
    EXPECT_TRUE(b.held());
    w.input.pointerUp(1, w.centreOf(g.gameObject()));
    EXPECT_FALSE(g.held());
    EXPECT_TRUE(b.held());
    EXPECT_EQ(gas + brake, 2);
}

} // namespace
} // namespace skyramp
