#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace skyramp::sprites {

namespace {
constexpr int kSize = 64;

// Coverage of each pixel by a shape given as a signed distance (negative inside), smoothed
// over one pixel so edges are not jagged.
std::shared_ptr<const Image> shape(const std::function<float(float, float)>& distance) {
    auto image = std::make_shared<Image>();
    image->width = image->height = kSize;
    image->rgba.resize(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float d = distance(float(x) + 0.5f, float(y) + 0.5f);
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t* px = &image->rgba[(size_t(y) * kSize + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = uint8_t(std::lround(a * 255.0f));
        }
    image->version = 1;
    return image;
}
} // namespace

std::shared_ptr<const Image> circle() {
    static const auto image = shape([](float x, float y) {
        const float half = kSize * 0.5f;
        return std::hypot(x - half, y - half) - (half - 1.0f);
    });
    return image;
}

} // namespace skyramp::sprites
