/*
 * Builds the overlay for UiImage components and checks the quads that come out. buildOverlay()
 * lays out the scene and appends quads with screen corners and texture coordinates: one for a
 * plain or partly filled image, nine for a sliced one, none for an image that cannot be seen.
 * Screen y and texture v both grow downwards, so the bottom of an image has the larger values.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace skyramp {
namespace {

using test::UiWorld;

struct FillCase {
    const char* name;
    UiImage::Fill method;
    // Horizontal fills from the left and Vertical from the bottom; this flag starts them from the
    // opposite side.
    bool fromEnd;
    UiBox expectedQuad; // the image spans x 540..740, y 310..410
    UiBox expectedUv;
};

class FillAmount : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAmount, CropsTheImageFromItsOrigin) {
    UiWorld w;
    UiImage& bar = ui::image(w.root, "Bar", {{0.5f, 0.5f}, {0, 0}, {200, 100}}, glm::vec4(1.0f));
    bar.sprite = sprites::circle();
    // A quarter of the 200×100 image is 50 units across or 25 high: from the left x runs 540 to
    // 590, from the bottom y runs 385 to 410.
    bar.fillAmount = 0.25f;
    bar.fillMethod = GetParam().method;
    bar.fillFromEnd = GetParam().fromEnd;
    OverlayList list;
    w.ui.buildOverlay(list);
    ASSERT_EQ(list.quads.size(), 1u);
    const OverlayQuad& q = list.quads[0];
    EXPECT_EQ(q.min, GetParam().expectedQuad.min);
    EXPECT_EQ(q.max, GetParam().expectedQuad.max);
    // The texture is cropped by the same share as the quad, so the picture is cut off and not
    // squeezed.
    EXPECT_EQ(q.uvMin, GetParam().expectedUv.min);
    EXPECT_EQ(q.uvMax, GetParam().expectedUv.max);
}

INSTANTIATE_TEST_SUITE_P(
    LoadingBars, FillAmount,
    ::testing::Values(
        FillCase{
            "FromTheLeft", UiImage::Fill::Horizontal, false, {{540, 310}, {590, 410}}, {{0, 0}, {0.25f, 1}}},
        FillCase{
            "FromTheRight", UiImage::Fill::Horizontal, true, {{690, 310}, {740, 410}}, {{0.75f, 0}, {1, 1}}},
        FillCase{
            "FromTheBottom", UiImage::Fill::Vertical, false, {{540, 385}, {740, 410}}, {{0, 0.75f}, {1, 1}}},
        FillCase{
            "FromTheTop", UiImage::Fill::Vertical, true, {{540, 310}, {740, 335}}, {{0, 0}, {1, 0.25f}}}),
    [](const auto& info) { return info.param.name; });

TEST(UiImage, NineSliceKeepsCornersSquareWhileTheMiddleStretches) {
    UiWorld w;
    UiImage& card = ui::image(w.root, "Card", {{0.5f, 0.5f}, {0, 0}, {400, 100}}, glm::vec4(1.0f));
    card.sprite = sprites::circle();
    card.slice = 20.0f;
    OverlayList list;
    w.ui.buildOverlay(list);
    // Three rows of three, which makes index 0 a corner and index 4 the middle.
    ASSERT_EQ(list.quads.size(), 9u);
    const OverlayQuad& corner = list.quads[0];
    EXPECT_EQ(corner.max - corner.min, glm::vec2(20, 20));
    EXPECT_EQ(corner.uvMax, glm::vec2(0.5f, 0.5f));
    const OverlayQuad& middle = list.quads[4];
    // The borders take 20 from each side: 400 - 40 = 360 and 100 - 40 = 60.
    EXPECT_EQ(middle.max - middle.min, glm::vec2(360, 60));
}

TEST(UiImage, HiddenOrFadedObjectsDrawNothing) {
    UiWorld w;
    UiImage& a = ui::image(w.root, "A", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, glm::vec4(1.0f));
    UiImage& b = ui::image(w.root, "B", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, glm::vec4(1.0f));
    a.gameObject().hide();
    // A second way to vanish: the object stays shown, but at zero alpha it adds no quad.
    b.gameObject().getComponent<UiRect>()->alpha = 0.0f;
    OverlayList list;
    w.ui.buildOverlay(list);
    EXPECT_TRUE(list.quads.empty());
}

} // namespace
} // namespace skyramp
