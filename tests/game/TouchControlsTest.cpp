/*
 * Checks the on-screen driving controls in a real level 1 run: when the buttons show, which keys
 * and pad buttons stand in for nitro and respawn, and where the readouts sit for a given screen
 * shape. Input is fed in at the InputSystem or through UI clicks and presses, and the results are
 * read from the scene. The cases inside a test share one engine, so start() reloads the level for
 * each and fetches the scene pointers afresh; saved settings and the resolution must be set before
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/SavedState.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/vehicle/DriverInput.h"
#include "tests/game/DrivingSceneFixture.h"
#include "vehicle/nos.h"

using namespace skyramp;

namespace {

struct TouchControlsFixture : skyramp::testing::DrivingSceneFixture {
    InputSystem* input = nullptr;
    SceneObject* buttons = nullptr;

    // A void method and not a constructor, since ASSERT macros need a plain return and the loops
    // call it once per case. A failed ASSERT ends start() itself, not the test that called it.
    void start() {
        input = engine.system<InputSystem>();
        ASSERT_NE(input, nullptr);
        ASSERT_NE(loadLevel(1), nullptr);
        run(8.0f); // the countdown
        ASSERT_TRUE(gm->controlpanel->activeInHierarchy());
        buttons = gm->controlpanel->findChild("OnScreenButtons");
        ASSERT_NE(buttons, nullptr);
    }
    // The buttons can be gone in two ways, switched off in the hierarchy or faded to alpha 0, so
    // both are checked. A half-faded group still counts as shown.
    bool buttonsShown() const {
        SceneObject* gas = buttons->findChild("GasButton");
        return gas && gas->activeInHierarchy() && buttons->getComponent<UiRect>()->alpha > 0.0f;
    }
    float speed() const { return glm::length(car->getComponent<Rigidbody>()->velocity()); }
};

} // namespace

// The keys or a pad take the on-screen buttons away (the car still drives on them), the first
// touch brings them back; with "ALWAYS" chosen in the settings they stay whatever drives.
TEST_F(TouchControlsFixture, TheButtonsFollowTheInputInUse) {
    struct Case {
        const char* what;
        bool always;
        bool pad;
    };
    for (const Case& c : {Case{"keys, auto", false, false}, Case{"pad, auto", false, true},
                          Case{"keys, always", true, false}}) {
        SCOPED_TRACE(c.what);
        // The "always" case leaves 1 in the saved state, so the choice goes back to automatic
        // before the level loads and reads it.
        saved::set(keys::TouchControls, 0);
        start();
        UiTestHooks hooks(engine);
        if (c.always) {
            gm->settingbtnfun();
            ASSERT_TRUE(hooks.press("settingpanel/Content/Card/TouchAlwaysButton").ok);
            gm->settingbtnofffun();
            EXPECT_EQ(saved::get(keys::TouchControls), 1);
        }
        EXPECT_TRUE(buttonsShown()) << "nothing but touch has been used yet";
        if (c.pad)
            input->controllerAxis(PadAxis::TriggerRight, 1.0f);
        else
            input->keyDown(Key::Up);
        run(2.0f);
        EXPECT_EQ(buttonsShown(), c.always);
        EXPECT_GT(speed(), 5.0f) << "the keys drive with the buttons gone";
        EXPECT_TRUE(gm->controlpanel->activeInHierarchy());
        // Both inputs are released whichever one the case used, so that the touch below is the
        // only input left.
        input->keyUp(Key::Up);
        input->controllerAxis(PadAxis::TriggerRight, 0.0f);

        // Away from any button: the touch only brings them back.
        ASSERT_TRUE(hooks.click(engine.system<UiSystem>()->screenSize() * glm::vec2(0.5f, 0.5f)).ok);
        run(0.3f);
        EXPECT_TRUE(buttonsShown());
    }
}

// The nitro and respawn buttons' keys and pad buttons do what the buttons do, while the car is
// driven (not during the countdown).
TEST_F(TouchControlsFixture, NitroAndRespawnHaveKeysOfTheirOwn) {
    // Exactly one of `key` and `pad` is filled in per row, and `c.key ?` below chooses between
    // them.
    struct Case {
        const char* what;
        std::optional<Key> key;
        std::optional<PadButton> pad;
    };
    const Case nitro[] = {{"N", Key::N, {}}, {"Shift", Key::LeftShift, {}}, {"pad X", {}, PadButton::X}};
    for (const Case& c : nitro) {
        SCOPED_TRACE(c.what);
        start();
        ASSERT_NE(nos::inst, nullptr);
        c.key ? input->keyDown(*c.key) : input->controllerButton(*c.pad, true);
        run(0.1f);
        EXPECT_TRUE(nos::inst->NOS);
        c.key ? input->keyUp(*c.key) : input->controllerButton(*c.pad, false);
        run(0.1f);
        EXPECT_FALSE(nos::inst->NOS);
    }
    const Case respawn[] = {{"R", Key::R, {}}, {"pad Y", {}, PadButton::Y}};
    for (const Case& c : respawn) {
        SCOPED_TRACE(c.what);
        start();
        const Vec3 startAt = car->position();
        input->keyDown(Key::Up);
        run(3.0f);
        input->keyUp(Key::Up);
        // The car must first be well away, or ending within 2 of the start would say nothing about
        // the respawn.
        ASSERT_GT(glm::distance(car->position(), startAt), 10.0f);
        c.key ? input->keyDown(*c.key) : input->controllerButton(*c.pad, true);
        run(0.2f);
        c.key ? input->keyUp(*c.key) : input->controllerButton(*c.pad, false);
        EXPECT_LT(glm::distance(car->position(), startAt), 2.0f) << "back at the start (no save point yet)";
    }
}

// 16:9 and wider: the timer, points and speed in the top corners; narrower: in the middle.
TEST_F(TouchControlsFixture, OnAWideScreenTheReadoutsSitInTheCorners) {
    // Width over height is 1.78, 2.22, 1.33 and 1.6. The first is exactly 16:9, so it pins the
    // limit as belonging to the wide side, and 1280x800 falls just short.
    struct Case {
        int width, height;
        bool corners;
    } cases[] = {{1280, 720, true}, {2400, 1080, true}, {1024, 768, false}, {1280, 800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Set before the level loads, so the first checks cover the layout chosen at the start;
        // the resize further down covers the change during a run.
        engine.device().setResolution(c.width, c.height, false);
        start();
        SceneObject* hud = engine.find("HudCanvas");
        ASSERT_NE(hud, nullptr);
        for (const char* box : {"TimeBox", "SpeedBox"}) {
            const UiRect* rect = hud->findChild(box)->getComponent<UiRect>();
            // An anchor at x 0.5 is the middle of the screen, so any other value counts as a
            // corner.
            EXPECT_EQ(rect->anchorMin.x != 0.5f, c.corners) << box;
            if (c.corners) {
                EXPECT_EQ(rect->anchorMin.y, 0.0f) << box << " at the top";
            }
        }
        // Resizing the window moves them at once.
        engine.device().setResolution(c.corners ? 1024 : 2400, c.corners ? 768 : 1080, false);
        // The new size is always of the other kind, wide to 1024x768 or narrow to 2400x1080, hence
        // the opposite expectation below.
        run(0.1f);
        EXPECT_EQ(hud->findChild("TimeBox")->getComponent<UiRect>()->anchorMin.x != 0.5f, !c.corners);
    }
}
