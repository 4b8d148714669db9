/*
 * Each call adds one overlay quad or nothing. Fading and the limit box are settled first; an
 * upright quad is then cut together with its texture range, while a turned one is kept or dropped
 * whole.
 */
#include "platform/ui/UiPainter.h"

namespace skyramp {

void UiPainter::quad(const UiNode& node, const UiBox& screen, glm::vec4 color,
                     std::shared_ptr<const Image> image, glm::vec2 uvMin, glm::vec2 uvMax, float rotation,
                     const UiBox* within) {
    color.a *= node.alpha;
    if (color.a <= 0.0f || screen.empty())
        return;
    UiBox limit = within ? node.clip.intersect(*within) : node.clip;
    UiBox drawn = screen;
    if (rotation == 0.0f) {
        drawn = screen.intersect(limit);
        if (drawn.empty())
            return;
        glm::vec2 size = screen.size();
        glm::vec2 uvSize = uvMax - uvMin;
        // Cut edges become fractions of the uncut box: x from 0 to 100 cut to 25 to 100 gives a.x
        // = 0.25, so a 0 to 1 texture range starts at 0.25.
        glm::vec2 a = (drawn.min - screen.min) / size, b = (drawn.max - screen.min) / size;
        glm::vec2 newMin = uvMin + a * uvSize, newMax = uvMin + b * uvSize;
        uvMin = newMin;
        uvMax = newMax;
    } else if (!limit.contains(screen.center())) {
        return; // turning quads are not cut, only dropped when outside
    }
    OverlayQuad q;
    q.min = drawn.min;
    q.max = drawn.max;
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = color;
    q.image = std::move(image);
    q.rotationDegrees = rotation;
    list_.quads.push_back(std::move(q));
}

} // namespace skyramp
