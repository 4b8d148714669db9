/*
 * Builds the scene objects of a house banner. The view is a box sized from dp to canvas units and
 * pinned to its screen anchor, and it is then filled with either the strip or the card layout.
 * Both layouts share the badge helper and place their parts by offsets from the box's edges or
 * centre. No state is kept here: the returned view is the caller's handle on the banner.
 */
#include "platform/ads/BannerStrip.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiReportAs.h"
#include "platform/ui/UiText.h"

namespace skyramp {

namespace {
constexpr glm::vec4 kStripColor{0.97f, 0.97f, 0.98f, 1.0f};
constexpr glm::vec4 kCardColor{0.08f, 0.11f, 0.2f, 1.0f};
constexpr glm::vec4 kArtColor{0.96f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kBadgeColor{1.0f, 0.8f, 0.15f, 1.0f};
constexpr glm::vec4 kDarkText{0.1f, 0.1f, 0.14f, 1.0f};

const char* objectName(AdSize size, AdPosition position) {
    if (size == AdSize::MediumRectangle)
        return position == AdPosition::Top ? "MediumRectangle Top" : "MediumRectangle BottomLeft";
    return position == AdPosition::Top ? "Banner Top" : "Banner BottomLeft";
}

// The box widens to 92 units for the longer "TEST AD" label. The text area is 92 wide in both
// cases and centred, so over the 44-unit box it overhangs by 24 on each side and the short "AD"
// still sits in the middle.
void badge(SceneObject& parent, bool testAd, glm::vec2 position) {
    UiImage& box =
        ui::image(parent, "Badge", {{0.0f, 0.0f}, position, {testAd ? 92.0f : 44.0f, 28.0f}}, kBadgeColor);
    box.sprite = sprites::circle();
    box.slice = 8.0f;
    UiText& text = ui::text(box.gameObject(), "Text", testAd ? "TEST AD" : "AD",
                            {{0.5f, 0.5f}, {0.0f, 0.0f}, {92.0f, 28.0f}}, 16.0f, kDarkText);
    text.font = "DejaVuSans-Bold";
}

void stripContent(SceneObject& strip, bool testAd) {
    strip.addComponent<UiImage>()->color = kStripColor;
    badge(strip, testAd, {8.0f, 8.0f});
    // 320 x 50 dp becomes 512 x 80 units. The text box is then 432 wide and shifted 26 to the
    // right, so it starts at 66, beyond the plain badge, which ends at 52.
    glm::vec2 size = adSizeDp(AdSize::Banner) * kCanvasUnitsPerDp;
    ui::text(strip, "Text", "Skyramp: new stunt tracks every week",
             {{0.5f, 0.5f}, {26.0f, 0.0f}, {size.x - 80.0f, size.y}}, 22.0f, kDarkText);
}

void cardContent(SceneObject& card, bool testAd) {
    UiImage& back = *card.addComponent<UiImage>();
    back.color = kCardColor;
    // 300 x 250 dp becomes 480 x 400 units. The art starts 48 below the top, which leaves room for
    // the badge (10 to 38) above it and, as it ends at 248, for two text lines below.
    glm::vec2 size = adSizeDp(AdSize::MediumRectangle) * kCanvasUnitsPerDp;
    UiImage& art =
        ui::image(card, "Art", {{0.5f, 0.0f}, {0.0f, 48.0f}, {size.x - 40.0f, size.y * 0.5f}}, kArtColor);
    art.sprite = sprites::circle();
    art.slice = 14.0f;
    UiText& headline = ui::text(art.gameObject(), "Headline", "SKY STUNTS",
                                {{0.5f, 0.5f}, {0.0f, 0.0f}, {size.x - 60.0f, 60.0f}}, 44.0f);
    headline.font = "DejaVuSans-Bold";
    ui::text(card, "Text", "Loops, ramps and slow-motion jumps",
             {{0.5f, 1.0f}, {0.0f, -70.0f}, {size.x - 40.0f, 40.0f}}, 22.0f,
             glm::vec4(0.8f, 0.83f, 0.9f, 1.0f));
    UiText& play = ui::text(card, "Play", "PLAY NOW", {{0.5f, 1.0f}, {0.0f, -24.0f}, {size.x - 40.0f, 40.0f}},
                            26.0f, kArtColor);
    play.font = "DejaVuSans-Bold";
    badge(card, testAd, {10.0f, 10.0f});
}
} // namespace

SceneObject& buildBannerStrip(SceneObject& layer, AdSize size, AdPosition position, bool testAd) {
    // Anchors are fractions of the layer with y growing downwards: Top is the middle of the upper
    // edge, BottomLeft the lower left corner. The zero offset below keeps the view flush with that
    // edge.
    glm::vec2 anchor = position == AdPosition::Top ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.0f, 1.0f);
    SceneObject& view = ui::box(layer, objectName(size, position),
                                {anchor, {0.0f, 0.0f}, adSizeDp(size) * kCanvasUnitsPerDp});
    view.addComponent<UiReportAs>()->kind = "banner";
    if (size == AdSize::Banner)
        stripContent(view, testAd);
    else
        cardContent(view, testAd);
    return view;
}

} // namespace skyramp
