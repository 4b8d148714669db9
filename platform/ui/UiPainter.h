#pragma once
#include <memory>

#include "platform/render/Overlay.h"
#include "platform/ui/UiLayout.h"

namespace skyramp {

class FontLibrary;

// What graphics draw with: appends quads to this frame's overlay, cut to the node's clip
// (scroll strips) and faded by its alpha.
class UiPainter {
public:
    UiPainter(OverlayList& list, FontLibrary& fonts) : list_(list), fonts_(fonts) {}

    // `within` further limits the quad (fill amount); quads are cut with their texture
    // coordinates adjusted, so a cut image is cropped, not squeezed.
    void quad(const UiNode& node, const UiBox& screen, glm::vec4 color,
              std::shared_ptr<const Image> image = {}, glm::vec2 uvMin = glm::vec2(0.0f),
              glm::vec2 uvMax = glm::vec2(1.0f), float rotation = 0.0f, const UiBox* within = nullptr);

    FontLibrary& fonts() { return fonts_; }
    size_t quadCount() const { return list_.quads.size(); }

private:
    OverlayList& list_;
    FontLibrary& fonts_;
};

} // namespace skyramp
