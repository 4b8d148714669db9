/*
 * Rasterises a level in software into one picture: a top view above a height profile of the
 * driving line. drawLevelMap turns the pieces into level-space triangles, takes the bounds of
 * these and of the driving line, and derives from them the single scale that the top view, its
 * marks and the scale bar share. Fail zones and roads go down first, then the lines and marks;
 * later drawing paints over earlier drawing, so the order of the steps decides what stays visible.
 * The profile has its own scales and places triggers by their nearest point on the line.
 */
#include "content/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/builders/LevelBuilder.h"

namespace skyramp::content {

namespace {

using Rgb = glm::u8vec3;

constexpr Rgb kScaleColour{20, 20, 28};
constexpr Rgb kLabelColour{90, 80, 60};
constexpr Rgb kShortcutColour{230, 90, 20};
constexpr Rgb kSetPieceColour{200, 40, 200};

// Turns about Z first, then X, then Y, because the rightmost quaternion acts on a vector first.
glm::quat rotationOf(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

class Canvas {
public:
    Canvas(int w, int h) {
        image.width = w;
        image.height = h;
        image.rgba.assign(size_t(w) * size_t(h) * 4, 255);
    }
    void pixel(int x, int y, Rgb c) {
        // The one bounds test for all drawing. Props and triggers do not widen the map's bounds,
        // so their dots can land outside the image and would otherwise write past the pixel
        // buffer.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
            return;
        uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                pixel(x, y, c);
    }
    void dot(glm::vec2 p, int r, Rgb c) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r)
                    pixel(int(p.x) + dx, int(p.y) + dy, c);
    }
    // Stamps dots about a pixel apart. n is at least 1, so a zero-length line still leaves a dot
    // instead of dividing by zero. The radius is thick / 2 in whole numbers: 1 gives single
    // pixels, 2 gives radius 1, a stroke three pixels wide.
    void line(glm::vec2 a, glm::vec2 b, Rgb c, int thick = 1) {
        const int n = std::max(1, int(glm::distance(a, b)));
        for (int i = 0; i <= n; ++i)
            dot(glm::mix(a, b, float(i) / float(n)), thick / 2, c);
    }
    // Digits, "m" and "-" in a 3 by 5 pixel font, each pixel `size` wide; returns the width drawn.
    int text(int x, int y, const std::string& s, Rgb c, int size = 2) {
        static const char* glyphs[] = {
            "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
            "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
        static const char* m = "000000111111101";
        static const char* minus = "000000111000000";
        int at = x;
        for (char ch : s) {
            const char* g = ch >= '0' && ch <= '9' ? glyphs[ch - '0']
                            : ch == 'm'            ? m
                            : ch == '-'            ? minus
                                                   : nullptr;
            // A character without a glyph, such as the space in "12 m", draws nothing but still
            // moves on by a full cell.
            if (g)
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (g[row * 3 + col] == '1')
                            fill(at + col * size, y + row * size, at + (col + 1) * size, y + (row + 1) * size,
                                 c);
            at += 4 * size;
        }
        return at - x;
    }
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Rgb colour) {
        const glm::vec2 lo = glm::floor(glm::min(a, glm::min(b, c))),
                        hi = glm::ceil(glm::max(a, glm::max(b, c)));
        auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        // The area's sign flips with the winding, and so do the edge values divided by it below,
        // so triangles of either winding fill.
        const float area = edge(a, b, c);
        // A wall seen from above collapses to a line. Its corners lie in a row, so a-b and b-c
        // together cover its whole length.
        if (std::abs(area) < 1e-6f) {
            line(a, b, colour);
            line(b, c, colour);
            return;
        }
        for (int y = int(lo.y); y <= int(hi.y); ++y)
            for (int x = int(lo.x); x <= int(hi.x); ++x) {
                // Tests the pixel's centre; centres exactly on an edge count as inside.
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                const float w0 = edge(b, c, p) / area, w1 = edge(c, a, p) / area, w2 = edge(a, b, p) / area;
                if (w0 >= 0 && w1 >= 0 && w2 >= 0)
                    pixel(x, y, colour);
            }
    }
    Image image;
};

// Matches are exact, case included: the map looks for "SavePoint" on triggers and "Savepoint" on
// props, so both spellings are needed here.
Rgb tagColour(const std::string& tag) {
    if (tag == "SavePoint" || tag == "Savepoint")
        return {30, 170, 60};
    if (tag == "Finish")
        return {210, 30, 40};
    if (tag == "nos")
        return {30, 170, 240};
    if (tag == "start_stunt" || tag == "stunton" || tag == "stuntoff" || tag == "End_stunt")
        return {170, 60, 200};
    if (tag == "LoopStart" || tag == "LoopEnd" || tag == "circle")
        return {240, 130, 20};
    if (tag == "StickMan")
        return {230, 60, 150};
    return {90, 90, 100};
}

} // namespace

// The lengths must stay in rising order, since the last one that fits wins: a 400 m view allows
// 100 m and gets it. Below 40 m nothing fits and the initial 10 stays.
float scaleBarMetres(float viewMetres) {
    float best = 10.0f;
    for (float m : {10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f})
        if (m <= viewMetres * 0.25f)
            best = m;
    return best;
}

Image drawLevelMap(const LevelFile& level, int width) {
    // Level-space bounds of everything on the map (fail zones left out: they are huge).
    glm::vec3 lo(1e9f), hi(-1e9f);
    struct Shape {
        std::vector<glm::vec3> tris;
        bool drivable;
        bool ground; // a wide open field, drawn green so the roads on it show
    };
    std::vector<Shape> shapes;
    for (const LevelPiece& piece : level.pieces) {
        const MeshData mesh = pieceMesh(piece);
        // Only pieces placed by their pose are turned and moved; the vertices of the others are
        // taken as level-space positions already.
        const bool posed = placedByPose(piece);
        const glm::quat turn = rotationOf(piece.pose.euler);
        const bool ground =
            piece.shape == LevelPiece::Shape::Box && std::min(piece.size.x, piece.size.z) > 300.0f;
        Shape s{{}, piece.drivable, ground};
        // Unrolls the index list so that three entries in a row make one triangle, which the
        // drawing loop relies on.
        for (uint32_t i : mesh.indices) {
            const glm::vec3& v = mesh.positions[i];
            s.tris.push_back(posed ? piece.pose.position + turn * v : v);
        }
        for (const glm::vec3& v : s.tris) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        shapes.push_back(std::move(s));
    }
    for (const glm::vec3& p : level.drivingLine) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float margin = 20.0f;
    lo -= glm::vec3(margin);
    hi += glm::vec3(margin);
    const float spanX = hi.x - lo.x, spanZ = hi.z - lo.z;
    const int pad = 10;
    // The longer side decides, so the map fits the width undistorted. At width 900, spans of 400
    // by 200 m give 880 / 400 = 2.2 pixels per metre and a top view about 200 * 2.2 + 20 = 460
    // pixels high.
    const float scale = float(width - 2 * pad) / std::max(spanX, spanZ * 1.0f);
    const int topHeight = int(spanZ * scale) + 2 * pad;
    const int profileHeight = 160;
    Canvas canvas(width, topHeight + profileHeight);
    canvas.fill(0, 0, width, topHeight, {236, 240, 244});
    canvas.fill(0, topHeight, width, topHeight + profileHeight, {250, 247, 238});
    // North (+Z) up, east (+X) right.
    auto top = [&](const glm::vec3& p) {
        // Image rows run downwards, so z is measured back from hi.z.
        return glm::vec2(float(pad) + (p.x - lo.x) * scale, float(pad) + (hi.z - p.z) * scale);
    };

    for (const LevelVolume& z : level.failZones) {
        const glm::vec3 h = z.size * 0.5f;
        const glm::vec2 edge(float(width - 1), float(topHeight - 1));
        // Clamped to the top view, so a zone larger than the map shows as a frame along its edges
        // and stays out of the profile. Only position and size count; a turn in the pose is not
        // drawn.
        const glm::vec2 a =
            glm::clamp(top(z.pose.position + glm::vec3(-h.x, 0, -h.z)), glm::vec2(0.0f), edge);
        const glm::vec2 b = glm::clamp(top(z.pose.position + glm::vec3(h.x, 0, h.z)), glm::vec2(0.0f), edge);
        canvas.line({a.x, a.y}, {b.x, a.y}, {220, 80, 80});
        canvas.line({b.x, a.y}, {b.x, b.y}, {220, 80, 80});
        canvas.line({b.x, b.y}, {a.x, b.y}, {220, 80, 80});
        canvas.line({a.x, b.y}, {a.x, a.y}, {220, 80, 80});
    }
    // Roads shaded by height: higher is darker.
    for (const Shape& s : shapes) {
        for (size_t i = 0; i + 2 < s.tris.size(); i += 3) {
            // Uses the triangle's first corner. The bounds include the 20 m margin, so with roads
            // from 0 to 60 m, h runs from 0.2 to 0.8 and the shade from about 172 down to 118.
            const float h = (s.tris[i].y - lo.y) / std::max(hi.y - lo.y, 1.0f);
            const uint8_t shade = uint8_t(190 - 90 * h);
            const Rgb c = s.ground     ? Rgb(176, 200, 150)
                          : s.drivable ? Rgb(shade, shade, uint8_t(shade + 10))
                                       : Rgb(70, 70, 80);
            canvas.triangle(top(s.tris[i]), top(s.tris[i + 1]), top(s.tris[i + 2]), c);
        }
    }
    // The size is unsigned, so i + 1 is compared with it: size() - 1 would wrap round for an empty
    // line.
    for (size_t i = 0; i + 1 < level.drivingLine.size(); ++i)
        canvas.line(top(level.drivingLine[i]), top(level.drivingLine[i + 1]), {240, 200, 0}, 2);
    for (const LevelVolume& v : level.triggers)
        canvas.dot(top(v.pose.position), v.tag == "SavePoint" || v.tag == "Finish" ? 5 : 3, tagColour(v.tag));
    for (const LevelProp& p : level.props)
        canvas.dot(top(p.pose.position), p.tag == "Savepoint" ? 5 : 2,
                   p.tag == "Savepoint"  ? tagColour(p.tag)
                   : p.tag == "StickMan" ? tagColour(p.tag)
                                         : Rgb{200, 150, 0});
    for (const LevelBillboard& b : level.billboards)
        canvas.dot(top(b.pose.position), 3, {40, 40, 40});
    canvas.dot(top(level.start.position), 6, {30, 80, 220});
    // The shortcut line, dashed, where it leaves the driving line.
    auto offTheLine = [&](const glm::vec3& p) {
        // Distance is taken in three dimensions to the line's points, so a shortcut passing 4 m or
        // more above them counts as off the line.
        for (const glm::vec3& q : level.drivingLine)
            if (glm::distance(p, q) < 4.0f)
                return false;
        return true;
    };
    // Drawing only the even segments makes the dashes, so their length follows the spacing of the
    // points. One end off the line is enough, which keeps segments that leave or rejoin it.
    for (size_t i = 0; i + 1 < level.riskyLine.size(); ++i)
        if (i % 2 == 0 && (offTheLine(level.riskyLine[i]) || offTheLine(level.riskyLine[i + 1])))
            canvas.line(top(level.riskyLine[i]), top(level.riskyLine[i + 1]), kShortcutColour, 2);
    if (level.setPiece && level.setPiece->at)
        for (int r = 9; r <= 11; ++r)
            for (int k = 0; k < 64; ++k) {
                const float a = 6.2832f * float(k) / 64.0f;
                canvas.pixel(int(top(*level.setPiece->at).x + float(r) * std::cos(a)),
                             int(top(*level.setPiece->at).y + float(r) * std::sin(a)), kSetPieceColour);
            }
    // A scale bar in the bottom left corner: a round length near a fifth of the width.
    {
        const float metres = scaleBarMetres(float(width - 2 * pad) / scale);
        const int length = int(std::lround(metres * scale));
        // Measured back from the right edge, which keeps the bar's end fixed whatever its length.
        const int x0 = width - pad - 4 - length, y = topHeight - pad - 6;
        canvas.fill(x0, y, x0 + length, y + 3, kScaleColour);
        canvas.fill(x0, y - 6, x0 + 2, y + 3, kScaleColour);
        canvas.fill(x0 + length - 2, y - 6, x0 + length, y + 3, kScaleColour);
        canvas.text(x0 + 4, y - 16, std::to_string(int(metres)) + " m", kScaleColour);
    }

    // Height profile: the driving line's height against the distance along it.
    std::vector<float> along{0.0f};
    // along[i] belongs to drivingLine[i] and includes climbs. The initial 0 keeps back() valid
    // when the line is empty.
    for (size_t i = 1; i < level.drivingLine.size(); ++i)
        along.push_back(along.back() + glm::distance(level.drivingLine[i - 1], level.drivingLine[i]));
    // At least 1, because profile() divides by it.
    const float total = std::max(along.back(), 1.0f);
    float minY = 1e9f, maxY = -1e9f;
    for (const glm::vec3& p : level.drivingLine) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (level.drivingLine.empty())
        minY = maxY = 0.0f; // no line: a flat profile, not a division by a vanished height range
    // A flat line would give a zero height range; at 5 m it is plotted over 5 to 15 m instead.
    maxY = std::max(maxY, minY + 10.0f);
    auto profile = [&](float d, float y) {
        return glm::vec2(float(pad) + d / total * float(width - 2 * pad),
                         float(topHeight + profileHeight - pad) -
                             (y - minY) / (maxY - minY) * float(profileHeight - 2 * pad));
    };
    canvas.line(profile(0, minY), profile(total, minY), {200, 190, 170});
    for (size_t i = 0; i + 1 < level.drivingLine.size(); ++i)
        canvas.line(profile(along[i], level.drivingLine[i].y),
                    profile(along[i + 1], level.drivingLine[i + 1].y), {200, 150, 0}, 2);
    // Returns an index, not a distance, so it fits both along and drivingLine. On a tie the
    // earlier point wins.
    auto nearestAlong = [&](const glm::vec3& p) {
        size_t best = 0;
        for (size_t i = 1; i < level.drivingLine.size(); ++i)
            if (glm::distance(level.drivingLine[i], p) < glm::distance(level.drivingLine[best], p))
                best = i;
        return best;
    };
    // Units: the lowest and highest point of the line in metres of height at the left, the
    // distance along it at the ends of the base line.
    canvas.text(pad, topHeight + pad, std::to_string(int(std::lround(maxY))) + " m", kLabelColour);
    canvas.text(pad, topHeight + profileHeight - pad - 24, std::to_string(int(std::lround(minY))) + " m",
                kLabelColour);
    const std::string length = std::to_string(int(std::lround(total))) + " m";
    // Right-aligned: a character cell at the default size is 4 * 2 = 8 pixels, so "1234 m" starts
    // 48 pixels before the padding.
    canvas.text(width - pad - int(length.size()) * 8, topHeight + profileHeight - pad - 24, length,
                kLabelColour);
    for (const LevelVolume& v : level.triggers)
        if (v.tag == "SavePoint" || v.tag == "Finish" || v.tag == "nos" || v.tag == "stunton" ||
            v.tag == "start_stunt") {
            const size_t i = nearestAlong(v.pose.position);
            // Takes the line's height, not the trigger's own, so the dot sits on the curve.
            canvas.dot(profile(along[i], level.drivingLine[i].y), 4, tagColour(v.tag));
        }
    return canvas.image;
}

} // namespace skyramp::content
