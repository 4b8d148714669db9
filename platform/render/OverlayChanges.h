#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/Overlay.h"

namespace skyramp {

// A rectangle of output pixels, origin at the top left: [min, max).
struct PixelArea {
    glm::ivec2 min{0}, max{0};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

// What a quad looked like when it was last drawn: enough to tell whether it changed.
struct OverlayQuadRecord {
    OverlayQuad quad;
    uint64_t imageVersion = 0;
};

// Whether a quad is drawn just as it was.
bool sameQuad(const OverlayQuadRecord& before, const OverlayQuad& now);

// The pixels a quad may touch: its (rotated) corners' bounds, a pixel wider for filtering,
// clipped to the screen.
PixelArea pixelsOf(const OverlayQuad& quad, glm::ivec2 screen);

// Where the 2D layer must be drawn again when `now` replaces `before`: the old and new places of
// every quad that moved, changed or came and went, merged into at most `maxAreas` rectangles.
// Quads are compared in order; from the first quad added or removed on, every later quad counts
// as changed (their stacking may have changed).
std::vector<PixelArea> changedAreas(std::span<const OverlayQuadRecord> before, const OverlayList& now,
                                    glm::ivec2 screen, size_t maxAreas = 6);

std::vector<OverlayQuadRecord> recordOf(const OverlayList& list);

} // namespace skyramp
