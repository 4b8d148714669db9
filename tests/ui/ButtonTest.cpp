/*
 * Sends pointer events at buttons and counts which handlers run. A click is a press and a release
 * on the same button, and it goes to the topmost target under the pointer, so the tests vary
 * visibility, enabled state, overlap, canvas order and the see-through parts of a picture. Holding
 * is followed per pointer and must end exactly once, whether the finger lifts or the button
 * disappears. Buttons are placed about the centre of a 1280×720 screen, which is why many clicks
 * go to (640, 360).
 */
#include <functional>
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTestHooks.h"

namespace skyramp {
namespace {

using test::UiWorld;

struct ClickCase {
    const char* name;
    // Runs after the button is built and before the click, to put the scene into the state under
    // test.
    std::function<void(UiWorld&, Button&)> arrange;
    int expectedClicks;
};

class ClickAtCentre : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickAtCentre, CallsTheHandlerOnlyWhenTheButtonCanBeHit) {
    UiWorld w;
    int clicks = 0;
    Button& b = ui::button(w.root, "Play", "PLAY", {{0.5f, 0.5f}, {0, 0}, {300, 100}}, [&] { ++clicks; });
    // Taken before arrange runs, so cases that hide or move the button still click where it first
    // stood.
    glm::vec2 centre = w.centreOf(b.gameObject());
    GetParam().arrange(w, b);
    w.click(centre);
    EXPECT_EQ(clicks, GetParam().expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ClickAtCentre,
    ::testing::Values(
        ClickCase{"Visible", [](UiWorld&, Button&) {}, 1},
        ClickCase{"Hidden", [](UiWorld&, Button& b) { b.gameObject().hide(); }, 0},
        ClickCase{"ParentHidden",
                  [](UiWorld& w, Button& b) {
                      SceneObject& menu = w.root.createChild("Menu");
                      // The button itself stays shown and only its new parent is hidden, so the
                      // check has to look up the tree.
                      b.gameObject().setParent(&menu);
                      menu.hide();
                  },
                  0},
        ClickCase{"NotInteractable", [](UiWorld&, Button& b) { b.interactable = false; }, 0},
        ClickCase{"ComponentDisabled", [](UiWorld&, Button& b) { b.setEnabled(false); }, 0},
        ClickCase{"UnderAPanel", [](UiWorld& w, Button&) { ui::panel(w.root, "Cover"); }, 0},
        ClickCase{"UnderAHiddenPanel", [](UiWorld& w, Button&) { ui::panel(w.root, "Cover").hide(); }, 1},
        ClickCase{"UnderATextThatIsNotATarget",
                  [](UiWorld& w, Button&) {
                      // At 600×300 the text covers the whole button, yet the click must pass
                      // through it.
                      ui::text(w.root, "Caption", "HELLO", {{0.5f, 0.5f}, {0, 0}, {600, 300}});
                  },
                  1},
        ClickCase{"CanvasDisabled",
                  [](UiWorld& w, Button&) { w.root.getComponent<Canvas>()->setEnabled(false); }, 0}),
    [](const auto& info) { return info.param.name; });

TEST(Button, TopmostOfOverlappingButtonsWinsAndClicksOnce) {
    UiWorld w;
    int below = 0, above = 0;
    ui::button(w.root, "Below", "B", {{0.5f, 0.5f}, {0, 0}, {300, 100}}, [&] { ++below; });
    // Above spans x 540 to 840 and Below 490 to 790, so the click at 640 falls where they overlap.
    ui::button(w.root, "Above", "A", {{0.5f, 0.5f}, {50, 0}, {300, 100}}, [&] { ++above; });
    w.click({640, 360});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // x = 500 is inside Below but left of Above, which begins at 540.
    w.click({640 - 140, 360}); // only the lower button reaches here
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST(Button, ALaterCanvasIsOnTopUnlessItsSortOrderIsLower) {
    UiWorld w;
    int clicks = 0;
    ui::button(w.root, "Play", "PLAY", {{0.5f, 0.5f}, {0, 0}, {300, 100}}, [&] { ++clicks; });
    SceneObject& popup = ui::canvas(w.engine, "Popup", 0);
    // The panel has no handler, but as a target on the upper canvas it still takes the click away
    // from Play.
    ui::panel(popup, "Shade");
    w.click({640, 360});
    EXPECT_EQ(clicks, 0);
    // A lower sort order outweighs having been created later, so Play is on top again.
    popup.getComponent<Canvas>()->sortOrder = -1;
    w.click({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST(Button, ReleasingAwayFromTheButtonIsNoClickButEndsTheHold) {
    UiWorld w;
    int clicks = 0, presses = 0, releases = 0;
    Button& b = ui::button(w.root, "Nitro", "N", {{0.5f, 0.5f}, {0, 0}, {200, 200}}, [&] { ++clicks; });
    b.onPress = [&] { ++presses; };
    b.onRelease = [&] { ++releases; };
    w.input.pointerDown(3, {640, 360});
    EXPECT_TRUE(b.held());
    // The button spans 540 to 740 by 260 to 460, so this point is well outside. The pointer still
    // belongs to the button it pressed, which therefore gets the release but no click.
    w.input.pointerMove(3, {100, 100});
    w.input.pointerUp(3, {100, 100});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.held());
}

TEST(Button, HidingAHeldButtonReleasesIt) {
    UiWorld w;
    int releases = 0;
    Button& b = ui::button(w.root, "Gas", "GAS", {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    b.onRelease = [&] { ++releases; };
    w.input.pointerDown(1, {640, 360});
    b.gameObject().hide();
    EXPECT_EQ(releases, 1);
    // The finger lifts after the button has already let go, and this must not release it a second
    // time.
    w.input.pointerUp(1, {640, 360});
    EXPECT_EQ(releases, 1);
}

TEST(Button, PressByNameDoesWhatAClickDoes) {
    UiWorld w;
    std::vector<std::string> calls;
    Button& b = ui::button(w.root, "Play", "PLAY", {{0.5f, 0.5f}, {0, 0}, {300, 100}},
                           [&] { calls.push_back("click"); });
    b.onPress = [&] { calls.push_back("press"); };
    b.onRelease = [&] { calls.push_back("release"); };
    UiTestHooks hooks(w.engine);
    EXPECT_TRUE(hooks.press("Play").ok);
    // Names are collected instead of counts so that the order is checked too: the release comes
    // before the click.
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));

    b.interactable = false;
    auto refused = hooks.press("Play");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("not interactable"), std::string::npos) << refused.error;
    // The button is now both hidden and not interactable, and being hidden is the reason that gets
    // reported.
    b.gameObject().hide();
    EXPECT_NE(hooks.press("Play").error.find("hidden"), std::string::npos);
    EXPECT_NE(hooks.press("Nothing").error.find("no object"), std::string::npos);
    // Still the three calls of the first press, so the refused ones ran no handler.
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Button, PressedAndDisabledLooksTintItsImage) {
    UiWorld w;
    Button& b = ui::button(w.root, "Play", "PLAY", {{0.5f, 0.5f}, {0, 0}, {300, 100}});
    auto* image = b.gameObject().getComponent<UiImage>();
    w.input.pointerDown(0, {640, 360});
    // The pointer event changes the tint at once, with no frame in between.
    EXPECT_EQ(image->tint, b.pressedTint);
    w.input.pointerUp(0, {640, 360});
    EXPECT_EQ(image->tint, b.normalTint);
    b.interactable = false;
    // interactable is a plain field, so the look catches up only when a frame runs.
    w.frames(1);
    EXPECT_EQ(image->tint, b.disabledTint);
}

} // namespace
} // namespace skyramp

namespace skyramp {
namespace {

// Where on a rounded 300×100 button a tap lands, from its top left corner, and whether it presses.
struct MaskCase {
    const char* name;
    // In the button's own 300×100 units, with y growing downwards.
    glm::vec2 fromCorner;
    int expectedClicks;
};

class RoundedButtonMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RoundedButtonMask, TakesPressesOnlyWhereItsPictureIsNotSeeThrough) {
    test::UiWorld w;
    int clicks = 0, behind = 0;
    // Built first and larger than Play on all sides, so it lies beneath every point that is
    // tapped.
    Button& back = ui::button(w.root, "Behind", "", {{0.5f, 0.5f}, {0, 0}, {600, 400}}, [&] { ++behind; });
    back.gameObject().getComponent<UiImage>()->alphaHitThreshold = 0.0f; // a plain rectangle
    Button& b = ui::button(w.root, "Play", "PLAY", {{0.5f, 0.5f}, {0, 0}, {300, 100}}, [&] { ++clicks; });
    const UiBox box = layoutOf(b.gameObject(), w.ui.screenSize())->screen;
    // Screen pixels per canvas unit, which turns the case's offset into a screen position.
    const float pixels = box.size().x / 300.0f;
    w.click(box.min + GetParam().fromCorner * pixels);
    EXPECT_EQ(clicks, GetParam().expectedClicks);
    // Each tap lands on exactly one of the two buttons, so their counts add up to 1.
    EXPECT_EQ(behind, 1 - GetParam().expectedClicks) << "a missed tap reaches what is behind";
}

// The corners are cut away by the rounding, while points just inside the middle of an edge are
// already solid.
INSTANTIATE_TEST_SUITE_P(Buttons, RoundedButtonMask,
                         ::testing::Values(MaskCase{"ClearCorner", {2, 2}, 0},
                                           MaskCase{"BottomRightCorner", {298, 98}, 0},
                                           MaskCase{"Middle", {150, 50}, 1},
                                           MaskCase{"MiddleOfTheLeftEdge", {3, 50}, 1},
                                           MaskCase{"MiddleOfTheTopEdge", {150, 3}, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(Button, WithoutAThresholdTheWholeRectangleTakesPresses) {
    test::UiWorld w;
    int clicks = 0;
    Button& b = ui::button(w.root, "Play", "PLAY", {{0.5f, 0.5f}, {0, 0}, {300, 100}}, [&] { ++clicks; });
    b.gameObject().getComponent<UiImage>()->alphaHitThreshold = 0.0f;
    // Nearer to the corner than the ClearCorner case, which misses when the picture is used as the
    // mask.
    w.click(layoutOf(b.gameObject(), w.ui.screenSize())->screen.min + glm::vec2(1, 1));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace skyramp
