#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace skyramp {

// A picture kept on the CPU side (glyph atlases, sprites, generated icons). The renderer
// uploads it once and again only when `version` changes, never every frame.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes (1 when alphaOnly), rows top to bottom
    uint64_t version = 0;      // bump after changing the pixels
    // White ink: `rgba` holds one byte a pixel, its alpha (glyph atlases). A quarter of the
    // memory here and on the GPU, and no smaller levels there: such images are drawn at their size.
    bool alphaOnly = false;
};

// One screen-space quad of the 2D layer drawn over the 3D view. Coordinates are pixels of the
// output image, origin at the top left, y down. Without an image the quad is a flat colour.
struct OverlayQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f}; // multiplies the image; straight (not premultiplied) alpha
    std::shared_ptr<const Image> image;
    float rotationDegrees = 0.0f; // about the quad's centre, clockwise on screen
};

// The 2D layer of one frame, drawn in order (later quads on top).
struct OverlayList {
    glm::ivec2 screenSize{0};
    std::vector<OverlayQuad> quads;
    void clear() { quads.clear(); }
};

// A system that contributes to the 2D layer (the user interface, the ad cards). The renderer
// asks every system that implements this, in system order, when it draws a frame.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual void buildOverlay(OverlayList& list) = 0;
};

} // namespace skyramp
