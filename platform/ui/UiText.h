#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/TextLayout.h"
#include "platform/ui/UiGraphic.h"

namespace skyramp {

class FontAtlas;
class FontLibrary;

// A text in its object's rectangle. `fontSize` is in canvas units, so text keeps its size
// relative to the layout on every screen; glyphs are drawn at the matching pixel size.
class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    std::string font = "DejaVuSans";
    float fontSize = 32.0f;
    glm::vec4 color{1.0f};
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    bool wrap = false;
    // A text too large for its box is set smaller until it fits (a long player name, a translated
    // label), never below `minFontSize`; a text that fits keeps `fontSize`.
    bool shrinkToFit = true;
    float minFontSize = 10.0f;

    void setText(std::string value) { text = std::move(value); }
    int pixelSizeAt(const UiNode& node) const;
    // The pixel size the text is drawn at, after any shrinking, and where its glyphs go.
    TextBlock layout(FontLibrary& fonts, const UiNode& node, FontAtlas** atlasUsed = nullptr) const;

    void draw(UiPainter& painter, const UiNode& node) override;
};

} // namespace skyramp
