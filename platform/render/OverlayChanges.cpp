/*
 * Works out which parts of the screen differ between two overlays, so that only those need drawing
 * again. recordOf() keeps a list's quads with their image versions; changedAreas() later compares
 * such records with a new list, turns differing quads into pixel rectangles and merges these until
 * few enough are left.
 */
#include "platform/render/OverlayChanges.h"

#include <algorithm>
#include <cmath>

namespace skyramp {

namespace {

PixelArea unite(const PixelArea& a, const PixelArea& b) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Multiplied in 64 bits, as a 32-bit product could overflow on very large areas.
int64_t areaOf(const PixelArea& a) {
    return a.empty() ? 0 : int64_t(a.max.x - a.min.x) * int64_t(a.max.y - a.min.y);
}

bool touch(const PixelArea& a, const PixelArea& b) {
    // Shared edges count: 0 to 10 and 10 to 20 touch and will be joined.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Beyond this many changed places one rectangle around them all is cheaper to work out and
// hardly more to draw.
constexpr size_t kMostPlacesMerged = 64;

} // namespace

// The old version comes from the record, because the image is shared and b.image->version would
// already show the new number.
bool sameQuad(const OverlayQuadRecord& before, const OverlayQuad& now) {
    const OverlayQuad& b = before.quad;
    return b.min == now.min && b.max == now.max && b.uvMin == now.uvMin && b.uvMax == now.uvMax &&
           b.color == now.color && b.image == now.image && b.rotationDegrees == now.rotationDegrees &&
           before.imageVersion == (now.image ? now.image->version : 0);
}

PixelArea pixelsOf(const OverlayQuad& q, glm::ivec2 screen) {
    glm::vec2 centre = (q.min + q.max) * 0.5f, half = glm::abs(q.max - q.min) * 0.5f;
    if (q.rotationDegrees != 0.0f) {
        float a = glm::radians(q.rotationDegrees), cs = std::abs(std::cos(a)), sn = std::abs(std::sin(a));
        // Half sizes of the upright box around the turned quad: 50 by 10 at 90 degrees becomes 10
        // by 50.
        half = glm::vec2(half.x * cs + half.y * sn, half.x * sn + half.y * cs);
    }
    // Rounded outwards with a pixel to spare: 10.2 to 20.7 becomes 9 to 22.
    PixelArea p{glm::ivec2(glm::floor(centre - half)) - 1, glm::ivec2(glm::ceil(centre + half)) + 1};
    // A quad wholly off the screen collapses to zero width or height here.
    p.min = glm::clamp(p.min, glm::ivec2(0), screen);
    p.max = glm::clamp(p.max, glm::ivec2(0), screen);
    return p;
}

std::vector<PixelArea> changedAreas(std::span<const OverlayQuadRecord> before, const OverlayList& now,
                                    glm::ivec2 screen, size_t maxAreas) {
    // Compared index by index: any pixel whose stack of quads differs has a quad at some index
    // that differs and covers it, before or now.
    std::vector<PixelArea> places;
    // Runs to the longer list, so added and removed quads count. A quad inserted at the front
    // shifts the rest, which then mostly compare as changed.
    const size_t count = std::max(before.size(), now.quads.size());
    for (size_t i = 0; i < count; ++i) {
        const bool had = i < before.size(), has = i < now.quads.size();
        if (had && has && sameQuad(before[i], now.quads[i]))
            continue;
        for (const PixelArea& p : {had ? pixelsOf(before[i].quad, screen) : PixelArea{},
                                   has ? pixelsOf(now.quads[i], screen) : PixelArea{}})
            if (!p.empty())
                places.push_back(p);
    }
    if (places.size() > kMostPlacesMerged) {
        PixelArea all;
        for (const PixelArea& p : places)
            all = unite(all, p);
        return {all};
    }
    // Overlapping places become one; then the pair that grows least when joined is joined until
    // few enough are left (each is one more scissored draw).
    for (bool merged = true; merged;) {
        // Each join restarts the search, since the grown rectangle may now touch one already
        // passed.
        merged = false;
        for (size_t i = 0; i < places.size() && !merged; ++i)
            for (size_t j = i + 1; j < places.size() && !merged; ++j)
                if (touch(places[i], places[j])) {
                    places[i] = unite(places[i], places[j]);
                    places.erase(places.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
    }
    // At least one must remain: with a single place left, the pair search below would have no
    // second one to erase.
    maxAreas = std::max<size_t>(maxAreas, 1);
    while (places.size() > maxAreas) {
        size_t bestI = 0, bestJ = 1;
        int64_t bestGrowth = INT64_MAX;
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = i + 1; j < places.size(); ++j) {
                // The extra pixels a join would draw: two 10 by 10 squares 10 apart span 300, so
                // they grow by 100.
                int64_t growth = areaOf(unite(places[i], places[j])) - areaOf(places[i]) - areaOf(places[j]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        places[bestI] = unite(places[bestI], places[bestJ]);
        // bestJ is always above bestI, so erasing it leaves the joined place where it is.
        places.erase(places.begin() + std::ptrdiff_t(bestJ));
    }
    return places;
}

// Versions are copied as numbers, 0 without an image, just as sameQuad() expects.
std::vector<OverlayQuadRecord> recordOf(const OverlayList& list) {
    std::vector<OverlayQuadRecord> records;
    records.reserve(list.quads.size());
    for (const OverlayQuad& q : list.quads)
        records.push_back({q, q.image ? q.image->version : 0});
    return records;
}

} // namespace skyramp
