#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/UiGeometry.h"

namespace skyramp {

class FontAtlas;

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

// A text set in a box: every visible glyph with its pixel rectangle and atlas rectangle.
struct TextGlyphQuad {
    UiBox screen;
    UiBox atlasPixels;
};
struct TextBlock {
    std::vector<TextGlyphQuad> glyphs;
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f}; // of the whole block, pixels
};

// Width in pixels of one line of text.
float measureLine(FontAtlas& font, std::u32string_view text);
// Sets `text` in `box` (pixels): breaks at newlines and, with `wrap`, between words that
// would pass the box's right edge; aligns the lines inside the box.
TextBlock layoutText(FontAtlas& font, std::u32string_view text, const UiBox& box, TextAlignX alignX,
                     TextAlignY alignY, bool wrap);

} // namespace skyramp
