/*
 * Lays a text out at the pixel size the canvas scale calls for and paints one tinted atlas quad
 * per glyph. draw gets its glyph positions from layout, which also hands back the atlas it settled
 * on, because the quads must be cut from that same atlas.
 */
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/Utf8.h"

namespace skyramp {

int UiText::pixelSizeAt(const UiNode& node) const {
    return int(std::lround(fontSize * node.pixelsPerUnit()));
}

TextBlock UiText::layout(FontLibrary& fonts, const UiNode& node, FontAtlas** atlasUsed) const {
    const std::u32string chars = utf8::decode(text);
    int pixels = pixelSizeAt(node);
    const int smallest = std::max(1, int(std::lround(minFontSize * node.pixelsPerUnit())));
    const glm::vec2 room = node.screen.size();
    FontAtlas* atlas = fonts.get(font, pixels);
    TextBlock block;
    if (atlas)
        block = layoutText(*atlas, chars, node.screen, alignX, alignY, wrap);
    // Shrink in proportion to the overflow; a few rounds settle wrapped texts whose lines re-break.
    for (int round = 0; atlas && shrinkToFit && round < 4 && pixels > smallest; ++round) {
        // Example: a 400 wide block in a 200 wide box gives 0.5, so 32 pixels become 16. The floor
        // of 1 keeps an empty block from dividing by zero.
        const float fit =
            std::min(room.x / std::max(block.size.x, 1.0f), room.y / std::max(block.size.y, 1.0f));
        if (fit >= 1.0f)
            break;
        // Drops at least one pixel per round, even if float rounding would return the old size.
        pixels = std::max(smallest, std::min(pixels - 1, int(std::floor(float(pixels) * fit))));
        // Without an atlas at the new size, the previous atlas and block stay together as a
        // matching pair.
        if (FontAtlas* smaller = fonts.get(font, pixels)) {
            atlas = smaller;
            block = layoutText(*atlas, chars, node.screen, alignX, alignY, wrap);
        }
    }
    if (atlasUsed)
        *atlasUsed = atlas;
    return block;
}

void UiText::draw(UiPainter& painter, const UiNode& node) {
    if (text.empty() || color.a <= 0.0f)
        return;
    FontAtlas* atlas = nullptr;
    TextBlock block = layout(painter.fonts(), node, &atlas);
    if (!atlas)
        return;
    auto image = atlas->image(); // read after layout: new glyphs may have grown it
    glm::vec2 atlasSize(image->width, image->height);
    for (const TextGlyphQuad& g : block.glyphs)
        painter.quad(node, g.screen, color, image, g.atlasPixels.min / atlasSize,
                     g.atlasPixels.max / atlasSize);
}

} // namespace skyramp
