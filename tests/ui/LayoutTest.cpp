/*
 * Checks where layout puts UI boxes on the screen and how a clipping strip limits and moves its
 * content. Positions are authored in canvas units and layoutOf() turns them into screen pixels,
 * using the screen size and the parent's box, pivot and scale. Drawing and hit testing must agree
 * with that result. The strip tests therefore use one scene to look at both the quads and the
 * clicks, and then drag the content by pointer.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/UiRect.h"

namespace skyramp {
namespace {

using test::UiWorld;

struct ScreenCase {
    const char* name;
    int width, height;
};

class PhoneScreens : public ::testing::TestWithParam<ScreenCase> {};

// Height is matched: the canvas is 720 units high on every screen and wider on longer phones,
// so an element pinned to the right edge stays on the edge and keeps its shape.
TEST_P(PhoneScreens, EdgeAnchoredElementsStayOnTheirEdgeAndKeepTheirShape) {
    UiWorld w;
    w.engine.device().setResolution(GetParam().width, GetParam().height, false);
    SceneObject& pause = ui::box(w.root, "Pause", {{1.0f, 0.0f}, {-20, 20}, {100, 100}});
    SceneObject& middle = ui::box(w.root, "Middle", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
    // Screen pixels per canvas unit. At a height of 1080 it is 1.5, so the 20-unit margin becomes
    // 30 pixels; at 432 it is 0.6 and the margin 12.
    float k = float(GetParam().height) / 720.0f;
    UiBox p = layoutOf(pause, w.ui.screenSize())->screen;
    EXPECT_NEAR(p.max.x, GetParam().width - 20 * k, 0.01f);
    EXPECT_NEAR(p.min.y, 20 * k, 0.01f);
    // Authored as 100×100, so it must stay square whatever the shape of the screen.
    EXPECT_NEAR(p.size().x, p.size().y, 0.01f);
    UiBox m = layoutOf(middle, w.ui.screenSize())->screen;
    EXPECT_NEAR(m.center().x, GetParam().width / 2.0f, 0.01f);
    EXPECT_NEAR(m.size().x / m.size().y, 2.0f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Landscape, PhoneScreens,
                         ::testing::Values(ScreenCase{"SixteenByNine", 1280, 720},
                                           ScreenCase{"NineteenByNine", 2280, 1080},
                                           ScreenCase{"TwentyByNine", 2400, 1080},
                                           ScreenCase{"SmallHd", 960, 432}),
                         [](const auto& info) { return info.param.name; });

TEST(Layout, StretchedChildrenFollowTheParentAndScaleAboutThePivot) {
    UiWorld w;
    SceneObject& bar = ui::box(w.root, "Bar", {{0.0f, 0.0f}, {0, 0}, {400, 100}});
    bar.getComponent<UiRect>()->pivot = {0.0f, 0.0f};
    SceneObject& inner = bar.createChild("Inner");
    // Inset by 10 on every side, so inside the 400×100 bar it runs from (10, 10) to (390, 90).
    inner.addComponent<UiRect>()->fillParent(10.0f);
    EXPECT_EQ(layoutOf(inner, w.ui.screenSize())->screen.min, glm::vec2(10, 10));
    EXPECT_EQ(layoutOf(inner, w.ui.screenSize())->screen.max, glm::vec2(390, 90));
    bar.getComponent<UiRect>()->scale = glm::vec2(2.0f); // about the top-left pivot
    EXPECT_EQ(layoutOf(inner, w.ui.screenSize())->screen.min, glm::vec2(20, 20));
    // Every distance from the pivot at the screen's corner doubles: 390 becomes 780 and 90 becomes
    // 180.
    EXPECT_EQ(layoutOf(inner, w.ui.screenSize())->screen.max, glm::vec2(780, 180));
}

TEST(Layout, AClippingStripCutsItsChildrenForDrawingAndHits) {
    UiWorld w;
    ScrollStrip& strip = ui::scrollStrip(w.root, "Levels", {{0.5f, 0.5f}, {0, 0}, {400, 100}}, 2000.0f);
    int clicks = 0;
    // A button far to the right of the strip's window (x 440..840 on screen).
    ui::button(strip.content->gameObject(), "Level9", "9", {{0.0f, 0.5f}, {1000, 0}, {100, 100}},
               [&] { ++clicks; });
    SceneObject* level = strip.content->gameObject().findChild("Level9");
    // Layout gives the button's position as if nothing were clipped, so this click lands where it
    // would be but is not visible.
    glm::vec2 at = layoutOf(*level, w.ui.screenSize())->screen.center();
    w.click(at);
    EXPECT_EQ(clicks, 0);
    OverlayList list;
    w.ui.buildOverlay(list);
    // Whatever is drawn must be cut off at the window's right edge.
    for (const OverlayQuad& q : list.quads)
        EXPECT_LE(q.max.x, 840.0f + 0.01f);
    strip.content->anchoredPosition.x = -700.0f; // what the level grid does to bring it into view
    // The shift brings the button from x 1440 to 1540 back to 740 to 840, just inside the window.
    w.click(layoutOf(*level, w.ui.screenSize())->screen.center());
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollStrip, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    UiWorld w;
    ScrollStrip& strip = ui::scrollStrip(w.root, "Levels", {{0.5f, 0.5f}, {0, 0}, {400, 100}}, 2000.0f);
    int clicks = 0;
    ui::button(strip.content->gameObject(), "Level1", "1", {{0.0f, 0.5f}, {100, 0}, {100, 100}},
               [&] { ++clicks; });
    // Level1 spans x 540 to 640, so the drag begins on it.
    w.input.pointerDown(0, {600, 360});
    w.input.pointerMove(0, {500, 360});
    w.input.pointerMove(0, {400, 360});
    // The button has moved 200 along with the content and now spans 340 to 440, so the finger is
    // still on it. Only the drag itself keeps this from being a click.
    w.input.pointerUp(0, {400, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(strip.content->anchoredPosition.x, -200.0f);
    // Clamped: the content's right edge never comes inside the strip.
    w.input.pointerDown(0, {600, 360});
    w.input.pointerMove(0, {-5000, 360});
    w.input.pointerUp(0, {-5000, 360});
    // The furthest scroll is the window less the content, 400 - 2000 = -1600; without the limit
    // this drag would reach -5800.
    EXPECT_FLOAT_EQ(strip.content->anchoredPosition.x, -1600.0f);
}

} // namespace
} // namespace skyramp
