/*
 * Computes each picture texel by texel on the CPU: every generator takes a blank square RGBA
 * image, picks a colour from the texel's position and stores it through put(). Nothing is random,
 * so the same arguments give the same picture.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cstdint>

namespace skyramp::textures {

namespace {

std::shared_ptr<Image> blank(int size) {
    auto image = std::make_shared<Image>();
    image->width = image->height = size;
    image->rgba.resize(size_t(size) * size_t(size) * 4);
    image->version = 1;
    return image;
}

// Clamps before scaling, as an out-of-range float must not reach the byte cast; adding 0.5 rounds,
// so 0.5 becomes 128.
void put(Image& image, int x, int y, glm::vec4 c) {
    uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    for (int k = 0; k < 4; ++k)
        p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A repeatable grain in 0..1 per texel.
float grain(int x, int y) {
    // Unsigned arithmetic wraps by definition, which keeps the hash repeatable.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

} // namespace

std::shared_ptr<Image> checker(int size, int cells, glm::vec4 a, glm::vec4 b) {
    auto image = blank(size);
    // At least one texel, or the divisions below would be by zero when cells exceeds size; cells
    // itself must not be 0.
    int cell = std::max(1, size / cells);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            put(*image, x, y, ((x / cell + y / cell) % 2) ? b : a);
    return image;
}

std::shared_ptr<Image> road(int size) {
    auto image = blank(size);
    const glm::vec4 line(0.92f, 0.92f, 0.88f, 1.0f), centre(0.95f, 0.8f, 0.2f, 1.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            float g = 0.2f + 0.05f * grain(x, y);
            glm::vec4 c(g, g, g * 1.05f, 1.0f);
            if (u < 0.04f || u > 0.96f)
                c = line;
            else if (std::abs(u - 0.5f) < 0.015f && v < 0.5f)
                c = centre;
            put(*image, x, y, c);
        }
    return image;
}

std::shared_ptr<Image> speckle(int size, glm::vec4 base, float variation) {
    auto image = blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A variation of 0.2 scales the colour by 0.8 to 1.2; alpha is kept.
            float k = 1.0f + variation * (grain(x, y) * 2.0f - 1.0f);
            put(*image, x, y, glm::vec4(glm::vec3(base) * k, base.a));
        }
    return image;
}

std::shared_ptr<Image> stripes(int size, int count, glm::vec4 a, glm::vec4 b) {
    auto image = blank(size);
    int band = std::max(1, size / count);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            put(*image, x, y, ((y / band) % 2) ? b : a);
    return image;
}

} // namespace skyramp::textures
