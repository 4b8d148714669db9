// Draws the game's surface textures and writes them as PNGs into the folder given on the command
// line (scripts/make-textures.sh passes assets/textures). Every texture tiles seamlessly: the
// noise is periodic over the image. The output is deterministic, so a re-run changes nothing
// unless this file changed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// Channels are nominally 0 to 1 but may overshoot while a colour is being worked out. Nothing here
// clamps; Texture::set does it when storing.
struct Rgb {
    float r, g, b;
};
Rgb operator*(Rgb c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb mix(Rgb a, Rgb b, float t) {
    return a * (1.0f - t) + b * t;
}
// Splits a 0xRRGGBB value into channels: 0xf2c530 gives red 0xf2 = 242, stored as 242 / 255 =
// 0.949.
Rgb hex(uint32_t v) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f};
}

float clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
// Needs a < b, as equal edges would divide by zero. The slope is zero at both ends, so a blend
// starts and stops without a visible edge.
float smoothstep(float a, float b, float x) {
    float t = clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// Unsigned arithmetic wraps by definition and negative coordinates convert to large values, so the
// same inputs give the same bits everywhere. There is no generator state, so the order in which
// pixels or textures are painted cannot change the result.
uint32_t hashInt(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float hash01(int x, int y, int seed) {
    // Keeps 24 bits because a float holds every integer of that size exactly. Both 0 and 1 can
    // come out.
    return float(hashInt(x, y, seed) & 0xffffff) / float(0xffffff);
}

// Value noise on a lattice of `period` cells that wraps, so it tiles.
float noise(float x, float y, int period, int seed) {
    // Rounds down instead of towards zero, so fx and fy stay within 0 to 1 for negative
    // coordinates too, which water passes in.
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - float(xi), fy = y - float(yi);
    auto at = [&](int i, int j) {
        // The % operator keeps the sign of a negative index, hence the second round: with period
        // 4, -1 becomes -1 + 4 = 3, and 4 becomes 0.
        return hash01(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Eased weights flatten the slope at each lattice line; plain linear weights would show the
    // cells as creases.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(xi, yi), b = at(xi + 1, yi), c = at(xi, yi + 1), d = at(xi + 1, yi + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Fractal noise in 0..1 over texture coordinates u, v in 0..1, `base` cells across at the
// coarsest octave.
float fbm(float u, float v, int base, int octaves, int seed) {
    // Needs base and octaves of at least 1: a zero period breaks the modulo in noise, and no
    // octaves means 0 / 0 at the end.
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    int period = base;
    for (int o = 0; o < octaves; ++o) {
        // The frequency and the wrap period are the same number, so a full step in u or v crosses
        // a whole number of cells in every octave. The seed offset gives each octave its own
        // lattice, so their patterns do not line up.
        sum += amp * noise(u * float(period), v * float(period), period, seed + o * 17);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    // Two octaves weigh 0.5 + 0.25 = 0.75 in total; dividing by that keeps the range 0 to 1, so
    // thresholds in the painters don't depend on the octave count.
    return sum / norm;
}

// Pixels lie row by row, three bytes each with no padding, which is the layout main describes to
// the PNG writer. set does not check its coordinates.
struct Texture {
    int width, height;
    std::vector<uint8_t> rgb;
    Texture(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h) * 3) {}
    void set(int x, int y, Rgb c) {
        uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        // Clamping comes first because converting an out-of-range float to a byte is undefined.
        // Adding 0.5 rounds to the nearest value instead of down.
        p[0] = uint8_t(clamp01(c.r) * 255.0f + 0.5f);
        p[1] = uint8_t(clamp01(c.g) * 255.0f + 0.5f);
        p[2] = uint8_t(clamp01(c.b) * 255.0f + 0.5f);
    }
};

using Painter = std::function<Rgb(float u, float v, int x, int y)>;

// Samples at pixel centres, so u and v never reach 0 or 1: at width 256 they run from 0.002 to
// 0.998. Painters rely on this when int(u * 8) has to stay within 0 to 7.
Texture paint(int w, int h, const Painter& painter) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.set(x, y, painter((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), x, y));
    return t;
}

// Distance in texture units to the nearest multiple of `step` (for seams and lines).
float toGrid(float x, float step) {
    // fmod keeps the sign of x, so a slightly negative x gives a negative result of the right
    // size. metal does this near v = 0 and squares the result.
    float f = std::fmod(x, step);
    return std::min(f, step - f);
}

// --- the textures -------------------------------------------------------------------------

// x across the road, y along it; one image per road width along.
Rgb asphalt(float u, float v, int x, int y) {
    float coarse = fbm(u, v, 4, 5, 1);
    float fine = hash01(x, y, 2);
    float g = 0.25f + 0.16f * coarse + 0.08f * (fine - 0.5f);
    if (hash01(x, y, 3) > 0.985f)
        g += 0.12f; // light aggregate stones
    // Tyres polish two darker lanes per direction.
    for (float lane : {0.2f, 0.32f, 0.68f, 0.8f})
        g -= 0.06f * std::exp(-std::pow((u - lane) / 0.04f, 2.0f));
    // Patched repairs: darker, smoother squares.
    float patch = fbm(u, v, 3, 2, 4);
    if (patch > 0.7f)
        g = g * 0.82f + 0.01f;
    // Hairline cracks along a noise contour.
    float crack = std::abs(fbm(u, v, 6, 3, 5) - 0.5f);
    if (crack < 0.0035f && fbm(u, v, 2, 2, 7) > 0.55f)
        g *= 0.65f;
    // Aggregate of warm and cool stones gives the grey a faint, varied tint.
    float warm = fbm(u, v, 8, 3, 8) - 0.5f, stone = hash01(x, y, 9) - 0.5f;
    Rgb c = Rgb{g * (1.0f + 0.16f * warm + 0.1f * stone), g * (1.0f + 0.03f * stone),
                g * (1.08f - 0.14f * warm - 0.1f * stone)};
    // Cut-in repairs: rectangles of newer, blacker asphalt with a sealed seam round them, a few
    // per image, between the wheel tracks and the edges.
    for (int i = 0; i < 3; ++i) {
        const float pu = 0.12f + 0.62f * hash01(i, 0, 41), pv = 0.08f + 0.7f * hash01(i, 1, 41);
        const float pw = 0.08f + 0.1f * hash01(i, 2, 41), ph = 0.08f + 0.12f * hash01(i, 3, 41);
        const float du = std::min(u - pu, pu + pw - u), dv = std::min(v - pv, pv + ph - v);
        if (du < 0.0f || dv < 0.0f)
            continue;
        const float seam = std::min(du, dv);
        c = seam < 0.006f ? c * 0.76f : c * (0.86f + 0.06f * fine);
    }
    // Oil drips down the middle of the lane and rubber at the wheel tracks.
    const float drip = fbm(u, v, 12, 2, 42);
    for (float lane : {0.26f, 0.74f})
        if (std::abs(u - lane) < 0.04f && drip > 0.72f)
            c = c * 0.85f;
    float wear = fbm(u, v, 16, 3, 6);
    float paintLeft = smoothstep(0.028f, 0.034f, u) * (1.0f - smoothstep(0.066f, 0.072f, u));
    float paintRight = smoothstep(0.928f, 0.934f, u) * (1.0f - smoothstep(0.966f, 0.972f, u));
    float edge = std::max(paintLeft, paintRight) * (0.75f + 0.25f * smoothstep(0.25f, 0.5f, wear));
    c = mix(c, hex(0xecebe4) * (0.92f + 0.08f * fine), edge);
    float dash = smoothstep(0.488f, 0.492f, u) * (1.0f - smoothstep(0.508f, 0.512f, u)) *
                 smoothstep(0.04f, 0.05f, v) * (1.0f - smoothstep(0.45f, 0.46f, v));
    c = mix(c, hex(0xf2c530) * (0.9f + 0.1f * fine), dash * (0.8f + 0.2f * smoothstep(0.25f, 0.5f, wear)));
    return c;
}

Rgb concrete(float u, float v, int x, int y) {
    float blotch = fbm(u, v, 4, 5, 11);
    float grain = hash01(x, y, 12);
    float g = 0.62f + 0.16f * blotch + 0.06f * (grain - 0.5f);
    // Slabs are half the image wide and a quarter high. Lines on the image border are drawn half
    // on each side and join up when tiled.
    float seam = std::min(toGrid(u, 0.5f), toGrid(v, 0.25f));
    if (seam < 0.004f)
        g *= 0.78f;
    // Integer division gives each 2 by 2 block of pixels one shared hash, so a hole is a block,
    // not a single dot.
    if (hash01(x / 2, y / 2, 13) > 0.992f)
        g *= 0.7f; // air holes
    float stain = smoothstep(0.62f, 0.8f, fbm(u, v, 2, 3, 14));
    float tint = fbm(u, v, 3, 3, 15) - 0.5f;
    return Rgb{g * (1.0f + 0.12f * tint), g * 0.985f, g * (0.95f - 0.12f * tint)} * (1.0f - 0.18f * stain);
}

Rgb metal(float u, float v, int x, int y) {
    // Few cells across and many down stretch the noise into long horizontal streaks.
    float streak = noise(u * 3.0f, v * 128.0f, 128, 21) * 0.6f + noise(u * 8.0f, v * 256.0f, 256, 22) * 0.4f;
    float g = 0.68f + 0.12f * streak + 0.03f * (hash01(x, y, 23) - 0.5f);
    float seam = toGrid(v, 0.5f);
    if (seam < 0.005f)
        g *= 0.55f;
    // Rivets along each seam.
    float rv = toGrid(v - 0.04f, 0.5f), ru = toGrid(u, 0.125f);
    // A circle of radius 0.011, nearly 3 pixels, centred 0.04 below each seam and repeated every
    // 0.125 in u. It replaces g, so streaks don't show on a rivet.
    if (rv * rv + ru * ru < 0.00012f)
        g = 0.9f;
    float grime = smoothstep(0.6f, 0.85f, fbm(u, v, 3, 4, 24));
    return Rgb{g * 0.97f, g, g * 1.04f} * (1.0f - 0.25f * grime);
}

// x across the ramp, y up it: white paint and dark chevrons pointing up, scuffed by tyres.
Rgb rampPaint(float u, float v, int x, int y) {
    float grain = hash01(x, y, 31);
    // The phase grows away from the centre line, which bends the stripes. At v = 0.25 it is 0.5 in
    // the middle, which is light, and at u = 0 it is 1.1, wrapped to 0.1, which is dark.
    float chevron = std::fmod(v * 2.0f + std::abs(u - 0.5f) * 1.2f, 1.0f);
    float band = smoothstep(0.0f, 0.02f, chevron) * (1.0f - smoothstep(0.36f, 0.38f, chevron));
    Rgb paintColor = Rgb{0.96f, 0.95f, 0.93f} * (0.94f + 0.06f * grain);
    Rgb c = mix(paintColor, Rgb{0.12f, 0.12f, 0.13f}, band);
    // Worn paint shows the metal beneath in the tyre tracks.
    float tyres =
        std::exp(-std::pow((u - 0.28f) / 0.06f, 2.0f)) + std::exp(-std::pow((u - 0.72f) / 0.06f, 2.0f));
    // The tracks add up to 0.2 to the noise, so wear begins at noise 0.42 there and at 0.62
    // elsewhere.
    float wear = smoothstep(0.62f, 0.85f, fbm(u, v, 8, 4, 32) + tyres * 0.2f);
    c = mix(c, Rgb{0.5f, 0.5f, 0.52f} * (0.9f + 0.2f * grain), wear * 0.5f);
    // The border comes last and replaces the colour, so neither chevrons nor wear reach it.
    float edge = std::min(u, 1.0f - u);
    if (edge < 0.03f)
        c = Rgb{0.95f, 0.95f, 0.95f} * (0.9f + 0.1f * grain);
    return c;
}

// A curtain wall: blue-green panes with light mullions; panes reflect a sky gradient.
Rgb glass(float u, float v, int x, int y) {
    float cu = std::fmod(u * 8.0f, 1.0f), cv = std::fmod(v * 8.0f, 1.0f);
    int col = int(u * 8.0f), row = int(v * 8.0f);
    float tone = hash01(col, row, 41);
    // Each pane shifts the gradient by its own tone. The sum can reach 1.2, hence the clamp.
    Rgb pane = mix(hex(0x9fc6de), hex(0x2d5a7c), clamp01(cv * 0.9f + tone * 0.3f));
    pane = pane + Rgb{0.05f, 0.05f, 0.05f} * (hash01(x, y, 42) - 0.5f);
    float frame = std::min({cu, 1.0f - cu, cv, 1.0f - cv});
    if (frame < 0.05f)
        return hex(0xc9d2da) * (0.9f + 0.1f * hash01(x, y, 43));
    return pane;
}

// An office facade: stone piers and floors, windows in a grid, about a third of them lit.
Rgb windows(float u, float v, int x, int y) {
    const float cols = 8.0f, rows = 8.0f;
    float cu = std::fmod(u * cols, 1.0f), cv = std::fmod(v * rows, 1.0f);
    int col = int(u * cols), row = int(v * rows);
    float grain = hash01(x, y, 51);
    Rgb wall = hex(0xb8aa94) * (0.85f + 0.15f * fbm(u, v, 4, 3, 52) + 0.05f * grain);
    bool inWindow = cu > 0.18f && cu < 0.82f && cv > 0.22f && cv < 0.85f;
    if (!inWindow)
        return wall;
    // Hashed by window, not by pixel, so a whole window is lit or dark. Lit ones return here and
    // get no mullion.
    float lit = hash01(col, row, 53);
    if (lit > 0.62f)
        return mix(hex(0xffe6a0), hex(0xffc860), hash01(col, row, 54)) * (0.9f + 0.1f * grain);
    Rgb dark = mix(hex(0x33485e), hex(0x6b8aa6), cv);
    if (cu > 0.48f && cu < 0.52f)
        dark = dark * 0.6f; // mullion
    return dark * (0.9f + 0.1f * grain);
}

Rgb brick(float u, float v, int x, int y) {
    const float courses = 16.0f, perRow = 8.0f;
    float row = v * courses;
    int r = int(row);
    // Odd courses move by half a brick. The course count must stay even, or two unshifted courses
    // would meet where the image repeats.
    float shift = (r % 2) ? 0.5f : 0.0f;
    float col = u * perRow + shift;
    int c = int(col);
    // Mortar is drawn on only two sides of a brick; its neighbours supply the other two.
    float fr = row - float(r), fc = col - float(c);
    Rgb mortar = hex(0xc8c0b0) * (0.85f + 0.15f * hash01(x, y, 61));
    if (fr < 0.12f || fc < 0.05f)
        return mortar;
    // In a shifted course the last brick has c = 8, which wraps to 0, so it matches the half brick
    // at the left border.
    float tone = hash01(c % int(perRow), r, 62);
    Rgb b = mix(hex(0x8e3b26), hex(0xb5563a), tone);
    if (hash01(c % int(perRow), r, 63) > 0.9f)
        b = hex(0x5e2c20); // a burnt brick here and there
    return b * (0.85f + 0.15f * fbm(u, v, 32, 2, 64) + 0.06f * (hash01(x, y, 65) - 0.5f));
}

Rgb grass(float u, float v, int x, int y) {
    float patches = fbm(u, v, 4, 4, 71);
    float blades = hash01(x, y, 72);
    Rgb c = mix(hex(0x3f7a2a), hex(0x7fae3a), patches);
    c = mix(c, hex(0x2f6a44), smoothstep(0.5f, 0.8f, fbm(u, v, 5, 3, 75)) * 0.7f);  // damp blue-green hollows
    c = mix(c, hex(0xa3a457), smoothstep(0.7f, 0.85f, fbm(u, v, 3, 3, 73)) * 0.6f); // dry patches
    // One hash serves both ends: the top 7 percent of pixels brighten and the bottom 8 percent
    // darken, never both.
    if (blades > 0.93f)
        c = c * 1.25f;
    else if (blades < 0.08f)
        c = c * 0.7f;
    if (hash01(x, y, 74) > 0.997f)
        c = hex(0xf2f0d8); // daisies
    return c;
}

Rgb sand(float u, float v, int x, int y) {
    float warp = fbm(u, v, 4, 3, 81);
    // About 12 ripples along v, slanted by the u term. The warp moves the phase by up to 9
    // radians, nearly one and a half ripples, so the crests wander.
    float ripple = 0.5f + 0.5f * std::sin((u * 0.6f + v) * 2.0f * 3.14159265f * 12.0f + warp * 9.0f);
    Rgb c = mix(hex(0xd9b27a), hex(0xebcb93), fbm(u, v, 4, 4, 82));
    c = c * (0.8f + 0.2f * ripple) + Rgb{0.04f, 0.04f, 0.04f} * (hash01(x, y, 83) - 0.5f);
    return c;
}

Rgb jungleFloor(float u, float v, int x, int y) {
    float moss = fbm(u, v, 4, 4, 91);
    Rgb c = mix(hex(0x3b2e1c), hex(0x35552a), moss);
    // Fallen leaves: small blobs of ochre and green.
    float leaf = fbm(u, v, 32, 2, 92);
    // The colour is picked per cell of a 32 by 32 grid, so neighbouring pixels of a leaf mostly
    // agree.
    if (leaf > 0.66f)
        c = mix(c, hash01(int(u * 32), int(v * 32), 93) > 0.5f ? hex(0x8a6a2a) : hex(0x4f7a30), 0.8f);
    return c * (0.85f + 0.3f * (hash01(x, y, 94) - 0.5f));
}

Rgb water(float u, float v, int x, int y) {
    float waves = fbm(u * 2.0f - v, v * 0.5f + u, 4, 4, 101);
    Rgb c = mix(hex(0x1f4f5a), hex(0x3f7f86), waves);
    // The narrow threshold range turns smooth noise into small glints with fairly sharp edges.
    float glint = smoothstep(0.72f, 0.78f, fbm(u, v, 8, 3, 102));
    c = mix(c, hex(0xcfe8e8), glint * 0.6f);
    return c + Rgb{0.02f, 0.02f, 0.02f} * (hash01(x, y, 103) - 0.5f);
}

Rgb leaves(float u, float v, int x, int y) {
    float clumps = fbm(u, v, 8, 4, 111);
    Rgb c = mix(hex(0x1f4a1c), hex(0x5c9a34), clumps);
    if (hash01(x, y, 112) > 0.9f)
        c = c * 1.3f; // lit leaf edges
    return c * (0.85f + 0.2f * smoothstep(0.3f, 0.7f, fbm(u, v, 16, 2, 113)));
}

Rgb hedge(float u, float v, int x, int y) {
    float clumps = fbm(u, v, 16, 3, 121);
    Rgb c = mix(hex(0x1d3d17), hex(0x3e6d28), clumps);
    return c * (0.8f + 0.35f * hash01(x, y, 122));
}

Rgb bark(float u, float v, int x, int y) {
    // Many cells across and few down, so the grain runs vertically.
    float streak = noise(u * 16.0f, v * 2.0f, 16, 131) * 0.7f + noise(u * 64.0f, v * 4.0f, 64, 132) * 0.3f;
    Rgb c = mix(hex(0x3a2a1c), hex(0x7a5d40), streak);
    return c * (0.9f + 0.2f * (hash01(x, y, 133) - 0.5f));
}

// A kerb: blocks of red and white along it, v along (one image is two blocks), u across;
// rounded block ends, scuffs and tyre rubber.
Rgb kerb(float u, float v, int x, int y) {
    const bool red = v < 0.5f;
    Rgb c = red ? hex(0xc42f26) : hex(0xeeede6);
    const float toEnd = std::min(toGrid(v, 0.5f), 0.5f);
    c = c * (0.78f + 0.22f * smoothstep(0.0f, 0.04f, toEnd)); // the joint between blocks
    c = c * (0.9f + 0.1f * smoothstep(0.0f, 0.2f, std::min(u, 1.0f - u)));
    const float scuff = fbm(u, v, 8, 3, 151);
    c = mix(c, Rgb{0.2f, 0.19f, 0.19f}, smoothstep(0.62f, 0.8f, scuff) * 0.6f);
    return c * (0.92f + 0.16f * (hash01(x, y, 152) - 0.5f));
}

// A roadside barrier's face: u across the face, from one long edge to the other (the mesh runs
// it top to bottom on one side and bottom to top on the other, so the picture is the same both
// ways up), v along (one image is two metres). A band of red and white slanted stripes in the
// middle between two reflector strips, painted concrete and grime towards both edges.
Rgb barrier(float u, float v, int x, int y) {
    const float fromEdge = std::min(u, 1.0f - u);
    Rgb c = hex(0xdcdcd8) * (0.9f + 0.1f * fbm(u, v, 8, 3, 161));
    if (fromEdge > 0.3f) {
        const float slant = std::fmod(v * 4.0f + u * 1.5f, 1.0f);
        c = slant < 0.5f ? hex(0xc8302a) : hex(0xf0efe8);
        c = c * (0.9f + 0.1f * fbm(u, v, 16, 2, 162));
    } else if (fromEdge > 0.2f && fromEdge < 0.26f) {
        c = toGrid(v, 0.25f) < 0.03f ? hex(0xf2b01e) : hex(0x3a3b40); // reflectors on a dark strip
    }
    const float grime = (1.0f - smoothstep(0.0f, 0.18f, fromEdge)) * (0.5f + 0.5f * fbm(u, v, 6, 3, 163));
    c = mix(c, Rgb{0.3f, 0.29f, 0.27f}, grime * 0.6f);
    return c * (0.94f + 0.12f * (hash01(x, y, 164) - 0.5f));
}

// The name becomes the file name without its extension. Any function with this signature can be
// listed, as paint wraps it in a Painter.
struct Output {
    const char* name;
    int width, height;
    Rgb (*painter)(float, float, int, int);
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_textures OUTPUT_DIR\n");
        return 2;
    }
    const Output outputs[] = {
        {"asphalt", 256, 256, asphalt},    {"concrete", 256, 256, concrete}, {"metal", 256, 256, metal},
        {"ramp", 256, 256, rampPaint},     {"glass", 256, 256, glass},       {"windows", 256, 256, windows},
        {"brick", 256, 256, brick},        {"grass", 256, 256, grass},       {"sand", 256, 256, sand},
        {"jungle", 256, 256, jungleFloor}, {"water", 256, 256, water},       {"leaves", 256, 256, leaves},
        {"hedge", 128, 128, hedge},        {"bark", 128, 128, bark},         {"kerb", 128, 128, kerb},
        {"barrier", 256, 256, barrier},
    };
    for (const Output& o : outputs) {
        Texture t = paint(o.width, o.height, o.painter);
        std::string path = std::string(argv[1]) + "/" + o.name + ".png";
        if (!stbi_write_png(path.c_str(), t.width, t.height, 3, t.rgb.data(), t.width * 3)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
