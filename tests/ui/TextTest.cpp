/*
 * Checks how text turns into glyph quads: placement, shrinking, alignment, wrapping, size on
 * screen and the reuse of font atlases. Most tests put a text on a canvas, have the overlay built
 * and measure the resulting quads in screen pixels. The wrapping test calls the layout function
 * directly with a font of its own. Building the overlay also drives the atlases, which gain glyphs
 * when new characters are drawn and are dropped after going unused for some rounds, so the number
 * of builds matters as much as their result.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiText.h"

namespace skyramp {
namespace {

using test::UiWorld;

// Builds the overlay once and keeps the quads that have an image, which for these canvases are the
// glyphs. A call counts as one round of drawing, and that is why some tests call it and drop the
// result.
std::vector<OverlayQuad> glyphQuads(UiWorld& w) {
    OverlayList list;
    w.ui.buildOverlay(list);
    std::vector<OverlayQuad> out;
    for (auto& q : list.quads)
        if (q.image)
            out.push_back(q);
    return out;
}

TEST(Text, DrawsOneTintedGlyphPerVisibleCharacterInsideItsBox) {
    UiWorld w;
    UiText& t =
        ui::text(w.root, "Title", "GO GO", {{0.5f, 0.5f}, {0, 0}, {600, 100}}, 48.0f, {1, 0.5f, 0, 1});
    auto quads = glyphQuads(w);
    ASSERT_EQ(quads.size(), 4u); // the space has no ink
    for (auto& q : quads) {
        EXPECT_EQ(q.color, t.color);
        // The box is 600 wide and centred at 640, so it spans 340 to 940.
        EXPECT_GE(q.min.x, 340.0f);
        EXPECT_LE(q.max.x, 940.0f);
        EXPECT_GT(q.max.y - q.min.y, 20.0f); // capitals at 48 px
    }
    // Centred: the ink is balanced about the box's centre within a glyph's side bearing.
    float mid = (quads.front().min.x + quads.back().max.x) * 0.5f;
    EXPECT_NEAR(mid, 640.0f, 4.0f);
}

TEST(Text, ATextTooWideForItsBoxIsSetSmallerUntilItFits) {
    UiWorld w;
    UiText& name = ui::text(w.root, "Name", "ABCDEFGHIJKLMNOP", {{0.5f, 0.5f}, {0, 0}, {200, 60}}, 40.0f);
    auto quads = glyphQuads(w);
    ASSERT_EQ(quads.size(), 16u);
    EXPECT_GE(quads.front().min.x, 540.0f - 0.5f) << "inside the 200-wide box centred at 640";
    EXPECT_LE(quads.back().max.x, 740.0f + 0.5f);

    // The text stays centred when it overflows, so it sticks out on the left as well as on the
    // right.
    name.shrinkToFit = false;
    quads = glyphQuads(w);
    EXPECT_LT(quads.front().min.x, 540.0f) << "without fitting the same text runs past its box";
}

TEST(Text, GlyphsAreRasterisedOnceSoTheAtlasChangesOnlyForNewCharacters) {
    UiWorld w;
    UiText& t = ui::text(w.root, "Score", "123", {{0.5f, 0.5f}, {0, 0}, {600, 100}}, 40.0f);
    glyphQuads(w);
    auto atlas = glyphQuads(w).front().image;
    uint64_t version = atlas->version;
    // The same three digits in another order need no new glyph, so the version must hold still. A
    // needless change would mean uploading the atlas again.
    t.text = "321";
    glyphQuads(w);
    EXPECT_EQ(atlas->version, version);
    t.text = "4";
    glyphQuads(w);
    EXPECT_GT(atlas->version, version);
}

// An expected side of 0 means that side is not checked, as the width of the ink depends on the
// font.
struct AlignCase {
    const char* name;
    TextAlignX alignX;
    float expectedLeft, expectedRight; // of the ink, roughly, in a box spanning x 340..940
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PutsTheLineAtItsSide) {
    UiWorld w;
    UiText& t = ui::text(w.root, "Label", "WWW", {{0.5f, 0.5f}, {0, 0}, {600, 100}}, 40.0f);
    t.alignX = GetParam().alignX;
    auto quads = glyphQuads(w);
    ASSERT_FALSE(quads.empty());
    if (GetParam().expectedLeft > 0) {
        EXPECT_NEAR(quads.front().min.x, GetParam().expectedLeft, 4.0f);
    }
    if (GetParam().expectedRight > 0) {
        EXPECT_NEAR(quads.back().max.x, GetParam().expectedRight, 4.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, TextAlignment,
                         ::testing::Values(AlignCase{"Left", TextAlignX::Left, 340.0f, 0.0f},
                                           AlignCase{"Right", TextAlignX::Right, 0.0f, 940.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(Text, WrapsBetweenWordsToStayInsideANarrowBox) {
    FontLibrary fonts;
    FontAtlas* font = fonts.get("DejaVuSans", 32);
    ASSERT_NE(font, nullptr);
    UiBox box{{0, 0}, {200, 400}};
    TextBlock one =
        layoutText(*font, U"LEVEL COMPLETE WELL DONE", box, TextAlignX::Left, TextAlignY::Top, false);
    TextBlock wrapped =
        layoutText(*font, U"LEVEL COMPLETE WELL DONE", box, TextAlignX::Left, TextAlignY::Top, true);
    EXPECT_EQ(one.lineWidths.size(), 1u);
    EXPECT_GT(one.size.x, 200.0f);
    EXPECT_GE(wrapped.lineWidths.size(), 3u);
    for (float width : wrapped.lineWidths)
        EXPECT_LE(width, 200.0f);
    // Breaking lines must move glyphs without losing or adding one.
    EXPECT_EQ(wrapped.glyphs.size(), one.glyphs.size());
}

TEST(Text, ATextWhoseSizeAnimatedLeavesNoAtlasesOnceItIsNoLongerDrawn) {
    UiWorld w;
    ui::text(w.root, "Timer", "0:30", {{0.5f, 0.2f}, {0, 0}, {600, 100}}, 40.0f);
    UiText& figure = ui::text(w.root, "Figure", "3", {{0.5f, 0.6f}, {0, 0}, {600, 300}}, 120.0f);
    const auto steadyBefore = glyphQuads(w);
    // The sizes run from 120 to 149, which makes 30 atlases, besides the one for the timer.
    for (int frame = 0; frame < 30; ++frame) { // the figure grows a pixel size a frame
        figure.fontSize = 120.0f + float(frame);
        glyphQuads(w);
    }
    EXPECT_GE(w.ui.fonts().atlasCount(), 30u);
    figure.gameObject().setActive(false);
    // Runs kIdleRounds + 1 times, one more than the limit, so the unused atlases are certain to be
    // past it.
    for (int round = 0; round <= FontLibrary::kIdleRounds; ++round)
        glyphQuads(w);
    EXPECT_EQ(w.ui.fonts().atlasCount(), 1u) << "only the timer's size is still drawn";
    auto steadyAfter = glyphQuads(w);
    // The timer's four glyphs come first, as it was created first, and the figure's single one
    // comes last. So front() is a timer glyph in both lists.
    ASSERT_EQ(steadyAfter.size(), steadyBefore.size() - 1) << "the figure is hidden";
    EXPECT_EQ(steadyAfter.front().image, steadyBefore.front().image)
        << "a text drawn every frame keeps its atlas";

    figure.gameObject().setActive(true); // shown again: drawn as before from a fresh atlas
    // The loop left the size at 149. It has to go back to 120 for the exact comparison with the
    // first quads.
    figure.fontSize = 120.0f;
    auto again = glyphQuads(w);
    ASSERT_EQ(again.size(), steadyBefore.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].min, steadyBefore[i].min);
        EXPECT_EQ(again[i].max, steadyBefore[i].max);
    }
}

TEST(Text, SizeIsInCanvasUnitsSoItGrowsWithTheScreen) {
    UiWorld w;
    UiText& t = ui::text(w.root, "Title", "A", {{0.5f, 0.5f}, {0, 0}, {600, 100}}, 40.0f);
    EXPECT_EQ(t.pixelSizeAt(*layoutOf(t.gameObject(), w.ui.screenSize())), 40);
    w.engine.device().setResolution(2400, 1080, false);
    // The height grows from 720 to 1080, a factor of 1.5, and 40 × 1.5 = 60. The width grows by
    // 1.875, which would give 75, so here the scale follows the height.
    EXPECT_EQ(t.pixelSizeAt(*layoutOf(t.gameObject(), w.ui.screenSize())), 60);
}

} // namespace
} // namespace skyramp
