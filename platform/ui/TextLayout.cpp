/*
 * Turns a string into glyph quads for a box in two passes. breakLines first cuts the text into
 * index ranges with their widths; layoutText then takes the block's top from the number of lines
 * and each line's starting pen from its width. Both passes and measureLine get their widths from
 * advanceOf, so kerning is counted the same way everywhere.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/FontAtlas.h"

namespace skyramp {

namespace {

// The range is half-open. The space or newline that ends a line lies outside it, and `width`
// leaves it out too.
struct Line {
    size_t begin, end;
    float width;
};

float advanceOf(FontAtlas& font, std::u32string_view text, size_t i) {
    float a = font.glyph(text[i]).advance;
    if (i + 1 < text.size())
        a += font.kerning(text[i], text[i + 1]);
    return a;
}

std::vector<Line> breakLines(FontAtlas& font, std::u32string_view text, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    size_t begin = 0;
    // With `<=`, empty text still yields one empty line, and "a\n" yields two.
    while (begin <= text.size()) {
        size_t end = text.find(U'\n', begin);
        if (end == std::u32string_view::npos)
            end = text.size();
        // Within one paragraph, break after the last space that still fits.
        size_t lineStart = begin;
        float width = 0.0f, widthAtBreak = 0.0f;
        size_t lastSpace = std::u32string_view::npos;
        for (size_t i = begin; i < end; ++i) {
            float a = advanceOf(font, text, i);
            // A word with no earlier space on its line is left to overflow. With 10-pixel
            // characters and a limit of 50, "aaa bbb" reaches 60 at the second b, so "aaa" is
            // stored with width 30.
            if (wrap && width + a > maxWidth && lastSpace != std::u32string_view::npos && i > lineStart) {
                lines.push_back({lineStart, lastSpace, widthAtBreak});
                lineStart = lastSpace + 1;
                // The loop's ++i then lands on lineStart, so the characters already scanned after
                // the break are measured again for the new line.
                i = lineStart - 1;
                width = 0.0f;
                lastSpace = std::u32string_view::npos;
                continue;
            }
            if (text[i] == U' ') {
                lastSpace = i;
                widthAtBreak = width;
            }
            width += a;
        }
        lines.push_back({lineStart, end, width});
        begin = end + 1;
    }
    return lines;
}

} // namespace

float measureLine(FontAtlas& font, std::u32string_view text) {
    float w = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
        w += advanceOf(font, text, i);
    return w;
}

TextBlock layoutText(FontAtlas& font, std::u32string_view text, const UiBox& box, TextAlignX alignX,
                     TextAlignY alignY, bool wrap) {
    TextBlock block;
    std::vector<Line> lines = breakLines(font, text, box.size().x, wrap);
    float lineHeight = font.lineHeight();
    block.size.y = lineHeight * float(lines.size());
    float top = box.min.y;
    if (alignY == TextAlignY::Middle)
        top = box.min.y + (box.size().y - block.size.y) * 0.5f;
    else if (alignY == TextAlignY::Bottom)
        top = box.max.y - block.size.y;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        block.lineWidths.push_back(line.width);
        block.size.x = std::max(block.size.x, line.width);
        float pen = box.min.x;
        if (alignX == TextAlignX::Center)
            pen = box.min.x + (box.size().x - line.width) * 0.5f;
        else if (alignX == TextAlignX::Right)
            pen = box.max.x - line.width;
        float lineTop = std::round(top + lineHeight * float(l));
        // Only the start of a line is rounded; the advances within it keep their fractions, so
        // rounding errors do not add up.
        pen = std::round(pen);
        for (size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph& g = font.glyph(text[i]);
            if (g.w > 0) {
                glm::vec2 at(pen + float(g.offsetX), lineTop + float(g.offsetY));
                block.glyphs.push_back(
                    {{at, at + glm::vec2(g.w, g.h)}, {glm::vec2(g.x, g.y), glm::vec2(g.x + g.w, g.y + g.h)}});
            }
            // A glyph of zero width adds no quad but must still move the pen.
            pen += advanceOf(font, text, i);
        }
    }
    return block;
}

} // namespace skyramp
