/*
 * Paints a 1200 by 400 picture in code and hands it out shared. Glyph coverage is laid out
 * upright, sheared into a slant, then turned into distances from which both the outline and the
 * shadow are cut. Pixels are composited back to front (shadow, ramp, outline, letter fill), with
 * the rows split over threads where there are any. logoImage gets the picture through the image
 * cache and remembers it weakly, so the objects that show it keep it alive.
 */
#include "content/builders/Logo.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string_view>
#include <thread>
#include <vector>

#include "content/builders/ImageCache.h"
#include "platform/engine/Threads.h"
#include "platform/render/Overlay.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiImage.h"

namespace skyramp::content {

namespace {

constexpr uint32_t kLogoDrawing = 1; // the version of the drawing below: bump it on any change
// Width over height has to match kLogoAspect in the header, 1200 / 400 = 3. The ramp and baseline
// numbers below are laid out for this size too.
constexpr int kWidth = 1200;
constexpr int kHeight = 400;
constexpr int kFontPixels = 200;
constexpr float kSlant = 0.2f;       // pixels sideways per pixel up
constexpr float kOutline = 13.0f;    // navy rim round the letters, pixels
constexpr glm::vec2 kShadow{10, 12}; // drop shadow offset

// One coverage value from 0 to 1 per pixel, row by row. at checks nothing, so callers must stay in
// range; get reads 0 outside the picture, which lets the slant sample past the edges.
struct Plane {
    std::vector<float> v = std::vector<float>(size_t(kWidth * kHeight), 0.0f);
    float& at(int x, int y) { return v[size_t(y * kWidth + x)]; }
    float get(int x, int y) const {
        return x < 0 || y < 0 || x >= kWidth || y >= kHeight ? 0.0f : v[size_t(y * kWidth + x)];
    }
    float sample(float x, int y) const { // linear along a row
        // floor, not a plain cast: x = -0.25 gives x0 = -1 and t = 0.75, where truncating would
        // give a negative weight.
        const int x0 = int(std::floor(x));
        const float t = x - float(x0);
        return get(x0, y) * (1 - t) + get(x0 + 1, y) * t;
    }
};

// The letters' coverage, upright, centred, with the baseline at `baseline`.
Plane upright(std::string_view text, int baseline) {
    Plane out;
    FontLibrary fonts;
    FontAtlas* font = fonts.get("DejaVuSans-Bold", kFontPixels);
    // Without the font the plane stays blank, the distances stay huge, and the drawing comes out
    // as the bare ramp.
    if (!font)
        return out;
    struct Placed {
        FontAtlas::Glyph g;
        float x;
    };
    std::vector<Placed> glyphs;
    float pen = 0.0f;
    const float tracking = -6.0f; // tight letters look heavier
    for (size_t i = 0; i < text.size(); ++i) {
        // One byte is taken as one character, so the text has to be ASCII.
        const FontAtlas::Glyph g = font->glyph(char32_t(text[i]));
        glyphs.push_back({g, pen});
        pen += g.advance + tracking + (i + 1 < text.size() ? font->kerning(text[i], text[i + 1]) : 0.0f);
    }
    // The 20 pixels to the left offset the slant, which later moves ink 100 pixels above the
    // baseline right by 0.2 * 100 = 20.
    const float left = (float(kWidth) - pen) * 0.5f - 20.0f;
    const Image& atlas = *font->image();
    const int top = baseline - int(font->ascent());
    for (const Placed& p : glyphs)
        for (int y = 0; y < p.g.h; ++y)
            for (int x = 0; x < p.g.w; ++x) {
                const int dx = int(left + p.x) + p.g.offsetX + x, dy = top + p.g.offsetY + y;
                if (dx < 0 || dy < 0 || dx >= kWidth || dy >= kHeight)
                    continue;
                const uint8_t a = atlas.rgba[size_t((p.g.y + y) * atlas.width + p.g.x + x)]; // alpha only
                // Glyph boxes can overlap with tight tracking; keeping the larger value stops one
                // letter's blank margin from wiping another's edge.
                out.at(dx, dy) = std::max(out.at(dx, dy), float(a) / 255.0f);
            }
    return out;
}

// Works back from each output pixel to its source, so no gaps open. With the baseline at 268, row
// 168 reads 20 pixels to the left, and its ink lands 20 to the right.
Plane slanted(const Plane& in, int baseline) {
    Plane out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            out.at(x, y) = in.sample(float(x) - kSlant * float(baseline - y), y);
    return out;
}

// Approximate distance (pixels) from every pixel to the nearest inked one: two chamfer passes.
std::vector<float> distanceTo(const Plane& ink) {
    const float inf = 1e9f, a = 1.0f, d = 1.4142f;
    std::vector<float> dist(size_t(kWidth * kHeight));
    auto at = [&](int x, int y) -> float& { return dist[size_t(y * kWidth + x)]; };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            at(x, y) = ink.get(x, y) >= 0.5f ? 0.0f : inf;
    // This pass carries distances from the left and above, the next one from the right and below;
    // both are needed to reach ink on any side. A pixel 3 across and 1 down from lone ink gets 2 *
    // 1 + 1.4142 = 3.41, against a true 3.16.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float& v = at(x, y);
            if (x > 0)
                v = std::min(v, at(x - 1, y) + a);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + a);
                if (x > 0)
                    v = std::min(v, at(x - 1, y - 1) + d);
                if (x + 1 < kWidth)
                    v = std::min(v, at(x + 1, y - 1) + d);
            }
        }
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = kWidth - 1; x >= 0; --x) {
            float& v = at(x, y);
            if (x + 1 < kWidth)
                v = std::min(v, at(x + 1, y) + a);
            if (y + 1 < kHeight) {
                v = std::min(v, at(x, y + 1) + a);
                if (x + 1 < kWidth)
                    v = std::min(v, at(x + 1, y + 1) + d);
                if (x > 0)
                    v = std::min(v, at(x - 1, y + 1) + d);
            }
        }
    return dist;
}

// Straight-alpha "over".
void over(glm::vec4& dst, glm::vec3 color, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const float outA = alpha + dst.a * (1.0f - alpha);
    // Both layers are clear: leave dst alone rather than divide by zero.
    if (outA <= 0.0f)
        return;
    const glm::vec3 rgb = (color * alpha + glm::vec3(dst) * dst.a * (1.0f - alpha)) / outA;
    dst = glm::vec4(rgb, outA);
}

// The ramp under the letters: a band that curves up to the right, thickening as it climbs.
float rampCoverage(float x, float y) {
    const float t = (x - 40.0f) / 1120.0f;
    if (t < 0.0f || t > 1.0f)
        return 0.0f;
    // From x = 40 to 1160, t runs from 0 to 1, the centre climbs from y = 352 to 262 and the half
    // thickness grows from 5 to 22.
    const float centre = 352.0f - 70.0f * t * t - 20.0f * t;
    const float half = 5.0f + 17.0f * t;
    const float fadeIn = std::clamp(t * 6.0f, 0.0f, 1.0f);
    return std::clamp(half - std::abs(y - centre) + 0.5f, 0.0f, 1.0f) * fadeIn;
}

std::shared_ptr<Image> drawLogo() {
    const int baseline = 268;
    const Plane letters = slanted(upright("SKYRAMP", baseline), baseline);
    const std::vector<float> dist = distanceTo(letters);
    auto rim = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return 0.0f;
        // Full under the letters and out to 12.5 pixels, 0.5 at 13, gone at 13.5: a soft edge one
        // pixel wide.
        return std::clamp(kOutline + 0.5f - dist[size_t(y * kWidth + x)], 0.0f, 1.0f);
    };
    const glm::vec3 navy{0.04f, 0.08f, 0.22f}, sky{0.2f, 0.62f, 1.0f}, top{1.0f, 0.96f, 0.6f},
        bottom{1.0f, 0.5f, 0.04f};
    const float inkTop = float(baseline) - 150.0f;

    auto img = std::make_shared<Image>();
    img->width = kWidth;
    img->height = kHeight;
    img->rgba.resize(size_t(kWidth * kHeight * 4));
    // Rows are independent: bands of them are painted side by side (the splash waits for this).
    auto paintRows = [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y)
            for (int x = 0; x < kWidth; ++x) {
                glm::vec4 px{0.0f};
                over(px, glm::vec3(0.0f), 0.45f * rim(x - int(kShadow.x), y - int(kShadow.y)));
                const float ramp = rampCoverage(float(x), float(y));
                if (ramp > 0.0f) {
                    over(px, navy, rampCoverage(float(x), float(y) - 4.0f) + ramp);
                    const float shine = std::clamp(
                        1.0f -
                            std::abs(float(y) -
                                     (352.0f - 90.0f * std::pow((float(x) - 40.0f) / 1120.0f, 2.0f)) + 6.0f) /
                                3.0f,
                        0.0f, 1.0f);
                    over(px, glm::mix(sky, glm::vec3(1.0f), 0.6f * shine), ramp);
                }
                over(px, navy, rim(x, y));
                const float ink = letters.get(x, y);
                if (ink > 0.0f) {
                    const float t = std::clamp((float(y) - inkTop) / 170.0f, 0.0f, 1.0f);
                    glm::vec3 fill = glm::mix(top, bottom, t * t);
                    if (std::abs(t - 0.42f) < 0.025f) // a thin gloss line across the letters
                        fill = glm::mix(fill, glm::vec3(1.0f), 0.5f);
                    over(px, fill, ink);
                }
                uint8_t* out = &img->rgba[size_t((y * kWidth + x) * 4)];
                for (int c = 0; c < 3; ++c)
                    out[c] = uint8_t(std::clamp(px[c], 0.0f, 1.0f) * 255.0f + 0.5f);
                out[3] = uint8_t(std::clamp(px.a, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
    };
    // With four bands the edges fall at rows 0, 100, 200, 300 and 400. The calling thread paints
    // the first band, or the whole picture when kBands is 1.
    constexpr int kBands = kThreadsAvailable ? 4 : 1;
    std::vector<std::thread> bands;
    for (int b = 1; b < kBands; ++b)
        bands.emplace_back(paintRows, kHeight * b / kBands, kHeight * (b + 1) / kBands);
    paintRows(0, kHeight / kBands);
    // The bands use letters, dist and img by reference, so they must finish before this function
    // returns.
    for (std::thread& t : bands)
        t.join();
    img->version = 1;
    return img;
}

} // namespace

std::shared_ptr<const Image> logoImage() {
    // Kept while a scene shows it; a scene without the logo (the driving scene) frees it.
    static std::weak_ptr<const Image> shown;
    std::shared_ptr<const Image> image = shown.lock();
    if (!image) {
        // image has to hold the result, since the weak shown can't keep it alive.
        image = cachedImage("logo", kLogoDrawing, drawLogo);
        shown = image;
    }
    return image;
}

UiImage& logo(SceneObject& parent, const ui::Place& place) {
    UiImage& image = ui::image(parent, "Logo", place, glm::vec4(1.0f));
    image.sprite = logoImage();
    image.raycastTarget = false;
    return image;
}

} // namespace skyramp::content
