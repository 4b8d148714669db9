/*
 * Turns each icon into a white square image whose alpha alone carries the shape. A request first
 * looks in a per-process slot, then in the image cache, and only then draws: a recursive fill
 * samples one distance formula per glyph and converts it to alpha. The shape helpers all return
 * distances in the same units, so glyph functions can combine, mirror or shift them freely. Stored
 * images are matched by name and drawing number, so changed shapes show up only once that number
 * changes.
 */
#include "content/builders/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/builders/ImageCache.h"
#include "platform/render/Overlay.h"

namespace skyramp::content {

namespace {

constexpr uint32_t kIconDrawing = 1; // the version of the glyphs below: bump it on any change

// Every glyph is a signed distance (negative inside) over a square from -1 to 1, y pointing
// down; shapes combine with min (union) and max(a, -b) (cut-out).
using V = glm::vec2;
constexpr float kPi = 3.14159265f;

float circle(V p, V c, float r) {
    return glm::length(p - c) - r;
}

// `w` is half the band's thickness: r 0.64 with w 0.08 covers radii 0.56 to 0.72.
float ring(V p, V c, float r, float w) {
    return std::abs(glm::length(p - c) - r) - w;
}

// `half` is the outer half-size, rounding included: the box is shrunk by `round` and the result
// grown by it again. With half 0.15 and round 0.06 the edge still lies 0.15 from the centre. The
// first term measures points outside, the second gives the negative depth inside. `round` must not
// exceed the smaller half-size.
float box(V p, V c, V half, float round = 0.0f) {
    V d = glm::abs(p - c) - half + round;
    return glm::length(glm::max(d, V(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// Clamping h to the two ends makes the caps round. `w` is half the stroke's thickness, and a and b
// must differ because their squared distance is the divisor.
float segment(V p, V a, V b, float w) {
    V pa = p - a, ba = b - a;
    float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - w;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed by a horizontal ray from p, so concave outlines and either winding work.
// Neighbouring points must differ. Callers subtract a little from the result to grow the shape and
// round its corners.
float polygon(V p, std::initializer_list<V> points) {
    const V* v = points.begin(); // read in place: this runs for every texel of every icon
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
        V e = v[j] - v[i], w = p - v[i];
        V b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One comparison includes equality and the other does not, so a corner exactly level with
        // p is not counted for both of its edges.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

// The part of a ring whose direction from the centre lies within `half` radians of `mid`
// (radians, 0 pointing right, growing clockwise on screen), with round ends.
float arc(V p, V c, float r, float w, float mid, float half) {
    V q = p - c;
    float a = std::atan2(q.y, q.x) - mid;
    // Wraps the difference into -pi to pi, so an arc can span the jump in atan2 at the left. For a
    // middle of 120 degrees, a point at -170 gives -290, which becomes 70.
    a = std::remainder(a, 2.0f * kPi);
    if (std::abs(a) <= half)
        return std::abs(glm::length(q) - r) - w;
    // Outside the span the nearest part of the stroke is one of its two ends, so the distance to
    // the closer end centre forms the cap.
    V end1 = c + r * V(std::cos(mid + half), std::sin(mid + half));
    V end2 = c + r * V(std::cos(mid - half), std::sin(mid - half));
    return std::min(glm::length(p - end1), glm::length(p - end2)) - w;
}

// The result may fall short of the true distance, but it still changes by at most one unit per
// unit moved, which is what fill relies on. Scaling p inside a glyph would break that.
float cut(float shape, float hole) {
    return std::max(shape, -hole);
}

float speaker(V p) {
    return std::min(box(p, {-0.55f, 0.0f}, {0.17f, 0.22f}, 0.04f),
                    polygon(p, {{-0.45f, -0.22f}, {-0.05f, -0.6f}, {-0.05f, 0.6f}, {-0.45f, 0.22f}}) - 0.02f);
}

float gear(V p) {
    const float sector = 2.0f * kPi / 8.0f;
    float a = std::atan2(p.y, p.x);
    // Folds every direction into one sector centred on zero, so a single box stands for all eight
    // teeth. fmod keeps the sign of its operand, hence the added 4 pi. In degrees, 90 becomes
    // 832.5, leaves 22.5 after division by 45, and ends at 0, the middle of a tooth.
    a = std::fmod(a + sector * 0.5f + 4.0f * kPi, sector) - sector * 0.5f;
    V q = glm::length(p) * V(std::cos(a), std::sin(a));
    // The tooth runs from 0.48 to 0.84 along x, starting inside the 0.58 disc so that the two join
    // without a gap.
    float teeth = box(q, {0.66f, 0.0f}, {0.18f, 0.15f}, 0.05f);
    return cut(std::min(circle(p, {0, 0}, 0.58f), teeth), circle(p, {0, 0}, 0.22f));
}

float car(V p) {
    float body = box(p, {0.0f, 0.14f}, {0.84f, 0.2f}, 0.1f);
    float cabin = polygon(p, {{-0.52f, -0.02f}, {-0.3f, -0.44f}, {0.3f, -0.44f}, {0.58f, -0.02f}}) - 0.04f;
    float shape = std::min(body, cabin);
    shape = cut(shape, polygon(p, {{-0.36f, -0.1f}, {-0.22f, -0.34f}, {-0.04f, -0.34f}, {-0.04f, -0.1f}}));
    shape = cut(shape, polygon(p, {{0.05f, -0.1f}, {0.05f, -0.34f}, {0.24f, -0.34f}, {0.42f, -0.1f}}));
    // The arch must be cut before its wheel is added, or the cut would remove the wheel too. Radii
    // 0.28 and 0.19 leave a clear gap of 0.09 around each wheel.
    for (float x : {-0.46f, 0.46f}) {
        shape = cut(shape, circle(p, {x, 0.36f}, 0.28f));
        shape = std::min(shape, circle(p, {x, 0.36f}, 0.19f));
    }
    return shape;
}

float backArrow(V p) {
    return std::min({segment(p, {-0.6f, 0.0f}, {0.66f, 0.0f}, 0.1f),
                     segment(p, {-0.62f, 0.0f}, {-0.12f, -0.5f}, 0.1f),
                     segment(p, {-0.62f, 0.0f}, {-0.12f, 0.5f}, 0.1f)});
}

float chevronLeft(V p) {
    return std::min(segment(p, {0.22f, -0.62f}, {-0.3f, 0.0f}, 0.13f),
                    segment(p, {-0.3f, 0.0f}, {0.22f, 0.62f}, 0.13f));
}

// Ten corners alternate between radius 0.84 and 0.36, starting at the top because y points down.
// The 0.08 is scaled by the radius as well, so the tips move down by about 0.067 and the inner
// corners by about 0.029.
float star(V p) {
    std::array<V, 10> v;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi * 0.5f + float(i) * kPi / 5.0f;
        float r = i % 2 ? 0.36f : 0.84f;
        v[size_t(i)] = V(std::cos(a), std::sin(a) + 0.08f) * r;
    }
    return polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]}) - 0.03f;
}

float restart(V p) {
    const V c{0.0f, 0.04f};
    const float r = 0.55f;
    // The ring leaves a gap at the upper right; the arrowhead at its end points into the gap.
    const float gapMid = -kPi / 3.0f, gapHalf = 0.6f;
    // The arc is centred opposite the gap and covers everything except 0.6 radians on either side
    // of gapMid.
    float shape = arc(p, c, r, 0.1f, gapMid + kPi, kPi - gapHalf);
    const float end = gapMid + gapHalf;
    V radial{std::cos(end), std::sin(end)};
    // The tangent in the direction of decreasing angle, which leads from this end of the arc into
    // the gap.
    V along{radial.y, -radial.x};
    V e = c + r * radial;
    shape = std::min(shape, polygon(p, {e + radial * 0.27f, e + along * 0.3f, e - radial * 0.27f}));
    return shape;
}

float distance(Icon icon, V p) {
    switch (icon) {
    case Icon::Pause:
        return std::min(box(p, {-0.3f, 0}, {0.15f, 0.6f}, 0.06f), box(p, {0.3f, 0}, {0.15f, 0.6f}, 0.06f));
    case Icon::Play:
        return polygon(p, {{-0.42f, -0.62f}, {0.66f, 0.0f}, {-0.42f, 0.62f}}) - 0.06f;
    case Icon::Settings:
        return gear(p);
    case Icon::SoundOn: {
        V q = p + V(0.06f, 0.0f);
        return std::min({speaker(q), arc(q, {-0.1f, 0}, 0.34f, 0.075f, 0.0f, 0.85f),
                         arc(q, {-0.1f, 0}, 0.62f, 0.075f, 0.0f, 0.85f)});
    }
    // Uses the same shift to the left as SoundOn, so the speaker stays put when the two icons are
    // swapped.
    case Icon::SoundOff: {
        V q = p + V(0.06f, 0.0f);
        return std::min({speaker(q), segment(q, {0.2f, -0.25f}, {0.7f, 0.25f}, 0.085f),
                         segment(q, {0.2f, 0.25f}, {0.7f, -0.25f}, 0.085f)});
    }
    case Icon::Garage:
        return car(p);
    case Icon::Home: {
        float roof = polygon(p, {{-0.84f, -0.02f}, {0.0f, -0.8f}, {0.84f, -0.02f}});
        float body = box(p, {0.0f, 0.32f}, {0.56f, 0.4f});
        return cut(std::min(roof, body), box(p, {0.0f, 0.5f}, {0.14f, 0.24f}));
    }
    case Icon::Restart:
        return restart(p);
    case Icon::Back:
        return backArrow(p);
    // Negating p.x mirrors the glyph and leaves its distances valid.
    case Icon::Next:
        return backArrow({-p.x, p.y});
    case Icon::Left:
        return chevronLeft(p);
    case Icon::Right:
        return chevronLeft({-p.x, p.y});
    case Icon::Lock: {
        // The half circle faces up, since -pi/2 is up with y pointing down. Its legs end at y 0.0,
        // below the body's top edge at -0.08, so they merge with it.
        float shackle = std::min({arc(p, {0.0f, -0.26f}, 0.33f, 0.1f, -kPi * 0.5f, kPi * 0.5f),
                                  segment(p, {-0.33f, -0.26f}, {-0.33f, 0.0f}, 0.1f),
                                  segment(p, {0.33f, -0.26f}, {0.33f, 0.0f}, 0.1f)});
        float body = box(p, {0.0f, 0.32f}, {0.54f, 0.4f}, 0.08f);
        float hole = std::min(circle(p, {0.0f, 0.24f}, 0.12f), box(p, {0.0f, 0.4f}, {0.05f, 0.16f}));
        return std::min(shackle, cut(body, hole));
    }
    case Icon::Share: {
        const V a{0.42f, -0.52f}, b{-0.44f, 0.0f}, c{0.42f, 0.52f};
        return std::min({circle(p, a, 0.21f), circle(p, b, 0.21f), circle(p, c, 0.21f),
                         segment(p, a, b, 0.07f), segment(p, b, c, 0.07f)});
    }
    case Icon::Close:
        return std::min(segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.12f),
                        segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.12f));
    case Icon::Check:
        return std::min(segment(p, {-0.58f, 0.02f}, {-0.16f, 0.44f}, 0.12f),
                        segment(p, {-0.16f, 0.44f}, {0.62f, -0.44f}, 0.12f));
    // The arc is centred on the bottom and spans 288 degrees, leaving 72 open at the top for the
    // bar.
    case Icon::Exit:
        return std::min(arc(p, {0.0f, 0.08f}, 0.56f, 0.1f, kPi * 0.5f, kPi * 0.8f),
                        segment(p, {0.0f, -0.74f}, {0.0f, -0.1f}, 0.1f));
    case Icon::Gift: {
        float lid = box(p, {0.0f, -0.22f}, {0.72f, 0.14f}, 0.04f);
        float body = box(p, {0.0f, 0.38f}, {0.6f, 0.36f}, 0.04f);
        // The ribbon slot is cut before the bow rings are added, because they reach into its width
        // and would be clipped.
        float parcel = cut(std::min(lid, body), box(p, {0.0f, 0.1f}, {0.07f, 0.8f}));
        return std::min(
            {parcel, ring(p, {-0.2f, -0.54f}, 0.15f, 0.06f), ring(p, {0.2f, -0.54f}, 0.15f, 0.06f)});
    }
    case Icon::Video:
        return std::min(box(p, {-0.18f, 0.0f}, {0.56f, 0.42f}, 0.12f),
                        polygon(p, {{0.3f, 0.0f}, {0.86f, -0.36f}, {0.86f, 0.36f}}));
    case Icon::MoreGames: {
        float d = 1e9f;
        for (float x : {-0.34f, 0.34f})
            for (float y : {-0.34f, 0.34f})
                d = std::min(d, box(p, {x, y}, {0.26f, 0.26f}, 0.08f));
        return d;
    }
    case Icon::Star:
        return star(p);
    case Icon::Location:
        return cut(std::min(circle(p, {0.0f, -0.26f}, 0.5f),
                            polygon(p, {{-0.44f, -0.02f}, {0.0f, 0.84f}, {0.44f, -0.02f}})),
                   circle(p, {0.0f, -0.26f}, 0.2f));
    case Icon::Shadows:
        // Taking the max with p.x keeps only the left half of the disc.
        return std::min(ring(p, {0, 0}, 0.64f, 0.08f), std::max(circle(p, {0, 0}, 0.64f), p.x));
    case Icon::Quality:
        return std::min(polygon(p, {{0.0f, -0.86f},
                                    {0.2f, -0.2f},
                                    {0.86f, 0.0f},
                                    {0.2f, 0.2f},
                                    {0.0f, 0.86f},
                                    {-0.2f, 0.2f},
                                    {-0.86f, 0.0f},
                                    {-0.2f, -0.2f}}),
                        circle(p, {0.0f, 0.0f}, 0.3f));
    case Icon::Wheel:
        return std::min({ring(p, {0, 0}, 0.64f, 0.1f), circle(p, {0, 0}, 0.18f),
                         segment(p, {-0.6f, 0.0f}, {0.6f, 0.0f}, 0.08f),
                         segment(p, {0.0f, 0.0f}, {0.0f, 0.6f}, 0.08f)});
    case Icon::Nitro:
        return polygon(p, {{0.18f, -0.86f},
                           {-0.5f, 0.1f},
                           {-0.06f, 0.1f},
                           {-0.2f, 0.86f},
                           {0.52f, -0.16f},
                           {0.06f, -0.16f}});
    case Icon::Count:
        break;
    }
    // A distance of 1.0 reads as outside at every texel, giving zero alpha. Count has no slot or
    // name of its own, so it must not be requested as an icon.
    return 1.0f;
}

// Coverage over one texel: edges are smooth at any size the glyph is drawn at.
uint8_t coverage(Icon icon, int x, int y, float texel) {
    V p{(float(x) + 0.5f) * texel - 1.0f, (float(y) + 0.5f) * texel - 1.0f};
    // Alpha falls linearly from full at half a texel inside the edge to zero at half a texel
    // outside. An edge through the texel's centre gives 128, and one a quarter texel short of it
    // gives 64.
    float a = glm::clamp(0.5f - distance(icon, p) / texel, 0.0f, 1.0f);
    return uint8_t(std::lround(a * 255.0f));
}

// Colour stays white even where alpha is zero, so tinted edges do not darken. Alpha starts opaque,
// so the drawing has to write every texel.
std::shared_ptr<Image> blank() {
    auto image = std::make_shared<Image>();
    image->width = image->height = kIconPixels;
    image->rgba.assign(size_t(kIconPixels) * kIconPixels * 4, 255);
    image->version = 1;
    return image;
}

void setAlpha(Image& image, int x, int y, uint8_t alpha) {
    image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3] = alpha;
}

// Distances change by at most one unit per unit moved, so a square whose centre lies farther
// from the edge than its corners do (plus a texel to spare) is wholly inside or wholly outside:
// it is filled at once, the others are split in four, down to single texels along the edges.
// The result is the same image as working out every texel.
void fill(Image& image, Icon icon, int x0, int y0, int size, float texel) {
    if (size == 1) {
        setAlpha(image, x0, y0, coverage(icon, x0, y0, texel));
        return;
    }
    const float half = 0.5f * float(size);
    const float d = distance(icon, {(float(x0) + half) * texel - 1.0f, (float(y0) + half) * texel - 1.0f});
    // 1.41422 is just above the root of two, so the product covers the half diagonal. For a
    // 64-texel square the limit is 46.76 texels, or about 0.73 units. Beyond it, coverage would
    // give exactly 0 or 255 for each texel anyway.
    if (std::abs(d) > (half * 1.41422f + 1.5f) * texel) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                setAlpha(image, x, y, d < 0.0f ? 255 : 0);
        return;
    }
    const int h = size / 2;
    for (int y = y0; y < y0 + size; y += h)
        for (int x = x0; x < x0 + size; x += h)
            fill(image, icon, x, y, h, texel);
}

std::shared_ptr<Image> draw(Icon icon) {
    static_assert((kIconPixels & (kIconPixels - 1)) == 0, "squares halve down to single texels");
    auto image = blank();
    // The glyph square is 2 units wide, so one texel is 2 / 128 = 0.015625 units.
    fill(*image, icon, 0, 0, kIconPixels, 2.0f / float(kIconPixels));
    return image;
}

} // namespace

// The static slot keeps its image alive for the rest of the process, so later calls return the
// same one without touching the disk.
std::shared_ptr<const Image> iconSprite(Icon icon) {
    static std::array<std::shared_ptr<const Image>, size_t(Icon::Count)> drawn;
    auto& slot = drawn[size_t(icon)];
    if (!slot)
        slot =
            cachedImage(std::string("icon-") + iconName(icon), kIconDrawing, [icon] { return draw(icon); });
    return slot;
}

// Shares coverage and texel size with fill, so a differing byte means fill settled a square it
// should have split.
std::shared_ptr<const Image> drawIconEveryTexel(Icon icon) {
    auto image = blank();
    const float texel = 2.0f / float(kIconPixels);
    for (int y = 0; y < kIconPixels; ++y)
        for (int x = 0; x < kIconPixels; ++x)
            setAlpha(*image, x, y, coverage(icon, x, y, texel));
    return image;
}

// The order must follow the enum: the assertion checks only the count. The names also form the
// cache file names, so renaming one makes its stored image go unused.
const char* iconName(Icon icon) {
    static const char* const names[] = {
        "pause", "play",       "settings", "sound-on", "sound-off", "garage",  "home",  "restart", "back",
        "next",  "left",       "right",    "lock",     "share",     "close",   "check", "exit",    "gift",
        "video", "more-games", "star",     "location", "shadows",   "quality", "wheel", "nitro"};
    static_assert(std::size(names) == size_t(Icon::Count));
    return names[size_t(icon)];
}

} // namespace skyramp::content
