/*
 * Computes small pictures pixel by pixel and shares them: the coin is drawn on first request, each
 * face when its index is first asked for, and later calls return the same image. Pixels outside
 * the drawn discs stay transparent. The star comes from the icon set and also serves as a button's
 * click outline.
 */
#include "content/builders/Artwork.h"

#include <cmath>
#include <glm/glm.hpp>

#include "content/builders/Icons.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"

namespace skyramp::content {

std::shared_ptr<const Image> starSprite() {
    return iconSprite(Icon::Star); // the interface's star glyph: straight edges, crisp at any size
}

std::shared_ptr<const Image> coinSprite() {
    static const std::shared_ptr<const Image> coin = [] {
        auto img = std::make_shared<Image>();
        const int n = 128; // crisp on a 2400×1080 phone
        img->width = img->height = n;
        img->rgba.assign(size_t(n * n * 4), 0);
        // For 128 pixels the radii are about 61.4, 49.2 and 25.8: a dark rim, a bright face and a
        // slightly darker centre.
        const float outer = n * 0.48f, rim = outer * 0.8f, stamp = outer * 0.42f;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float r =
                    glm::length(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - glm::vec2(n * 0.5f));
                // The rim and the stamp are a shade darker than the face, so a tint shows a struck coin.
                const float shade = r > rim ? 0.78f : r < stamp ? 0.86f : 1.0f;
                uint8_t* px = &img->rgba[size_t((y * n + x) * 4)];
                px[0] = px[1] = px[2] = uint8_t(255.0f * shade);
                // Alpha fades over one pixel around the edge: full at half a pixel inside `outer`,
                // about half on it, zero half a pixel outside. This smooths the outline.
                px[3] = uint8_t(255.0f * glm::clamp(outer - r + 0.5f, 0.0f, 1.0f));
            }
        img->version = 1;
        return img;
    }();
    return coin;
}

} // namespace skyramp::content

namespace skyramp::content {

std::shared_ptr<const Image> avatarFace(int index) {
    static const glm::vec3 skins[kAvatarFaces] = {{0.96f, 0.8f, 0.65f}, {0.85f, 0.62f, 0.45f},
                                                  {0.6f, 0.42f, 0.3f},  {0.98f, 0.86f, 0.72f},
                                                  {0.45f, 0.3f, 0.22f}, {0.9f, 0.7f, 0.55f}};
    static const glm::vec3 hair[kAvatarFaces] = {{0.2f, 0.12f, 0.05f}, {0.05f, 0.05f, 0.05f},
                                                 {0.75f, 0.5f, 0.1f},  {0.6f, 0.1f, 0.1f},
                                                 {0.1f, 0.1f, 0.12f},  {0.3f, 0.3f, 0.8f}};
    static std::shared_ptr<const Image> faces[kAvatarFaces];
    // Any index wraps into the table, negative ones too: 7 gives 1, and -1 gives 5, because %
    // keeps the sign and the added count lifts it.
    index = ((index % kAvatarFaces) + kAvatarFaces) % kAvatarFaces;
    if (faces[index])
        return faces[index];
    auto img = std::make_shared<Image>();
    const int n = 64;
    img->width = img->height = n;
    img->rgba.assign(size_t(n * n * 4), 0);
    auto put = [&](int x, int y, glm::vec3 c) {
        uint8_t* px = &img->rgba[size_t((y * n + x) * 4)];
        px[0] = uint8_t(c.r * 255);
        px[1] = uint8_t(c.g * 255);
        px[2] = uint8_t(c.b * 255);
        px[3] = 255;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Coordinates run from the centre with y downwards, so hair has negative y and the
            // mouth positive.
            glm::vec2 p(float(x) + 0.5f - n * 0.5f, float(y) + 0.5f - n * 0.5f);
            float r = glm::length(p);
            if (r > n * 0.47f)
                continue;
            // Later tests overwrite earlier ones: skin, then hair, eyes and mouth.
            glm::vec3 c = skins[index];
            if (p.y < -n * 0.18f && r > n * 0.2f)
                c = hair[index]; // hair over the top of the head
            for (float ex : {-10.0f, 10.0f})
                if (glm::length(p - glm::vec2(ex, -3.0f)) < 4.0f)
                    c = glm::vec3(0.1f);
            // The half-width shrinks from 11 at the top to 7 at the bottom, which makes the bar
            // look like a smile.
            if (p.y > 8.0f && p.y < 12.0f && std::abs(p.x) < 11.0f - (p.y - 8.0f))
                c = glm::vec3(0.7f, 0.15f, 0.15f); // a smile
            put(x, y, c);
        }
    img->version = 1;
    faces[index] = img;
    return img;
}

// The threshold works on the sprite's alpha, so both must be set together.
void starShaped(UiImage& image) {
    image.sprite = starSprite();
    image.slice = 0.0f;
    image.alphaHitThreshold = ui::kClickMaskAlpha;
}

} // namespace skyramp::content
