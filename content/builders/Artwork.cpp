#include "content/builders/Artwork.h"

#include <cmath>
#include <glm/glm.hpp>

#include "platform/render/Overlay.h"

namespace skyramp::content {

namespace {
// Whether p lies inside the five-pointed star of the given outer radius around the centre.
bool insideStar(glm::vec2 p, float outer) {
    const float inner = outer * 0.45f;
    float angle = std::atan2(p.x, -p.y); // 0 at the top point
    float r = glm::length(p);
    const float sector = 2.0f * 3.14159265f / 5.0f;
    float a = std::fmod(std::fmod(angle, sector) + sector, sector) / sector; // 0..1 within a point
    float edge = a < 0.5f ? glm::mix(outer, inner, a * 2.0f) : glm::mix(inner, outer, (a - 0.5f) * 2.0f);
    return r <= edge;
}
} // namespace

std::shared_ptr<const Image> starSprite() {
    static const std::shared_ptr<const Image> star = [] {
        auto img = std::make_shared<Image>();
        const int n = 64;
        img->width = img->height = n;
        img->rgba.assign(size_t(n * n * 4), 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Four samples per pixel for a smooth edge.
                int hits = 0;
                for (float sy : {0.25f, 0.75f})
                    for (float sx : {0.25f, 0.75f})
                        hits += insideStar({float(x) + sx - n * 0.5f, float(y) + sy - n * 0.52f}, n * 0.48f);
                uint8_t* px = &img->rgba[size_t((y * n + x) * 4)];
                px[0] = px[1] = px[2] = 255;
                px[3] = uint8_t(hits * 255 / 4);
            }
        img->version = 1;
        return img;
    }();
    return star;
}

} // namespace skyramp::content
