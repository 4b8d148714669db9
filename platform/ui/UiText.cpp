#include "platform/ui/UiText.h"

#include <cmath>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/Utf8.h"

namespace skyramp {

int UiText::pixelSizeAt(const UiNode& node) const {
    return int(std::lround(fontSize * node.pixelsPerUnit()));
}

void UiText::draw(UiPainter& painter, const UiNode& node) {
    if (text.empty() || color.a <= 0.0f)
        return;
    FontAtlas* atlas = painter.fonts().get(font, pixelSizeAt(node));
    if (!atlas)
        return;
    TextBlock block = layoutText(*atlas, utf8::decode(text), node.screen, alignX, alignY, wrap);
    auto image = atlas->image(); // read after layout: new glyphs may have grown it
    glm::vec2 atlasSize(image->width, image->height);
    for (const TextGlyphQuad& g : block.glyphs)
        painter.quad(node, g.screen, color, image, g.atlasPixels.min / atlasSize,
                     g.atlasPixels.max / atlasSize);
}

} // namespace skyramp
