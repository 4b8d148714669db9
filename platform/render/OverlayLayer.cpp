/*
 * Keeps the layer texture in step with the overlay list by comparing each frame's list with
 * records of the last one. update() first splits the list at the first large quad that keeps
 * changing, then has the pass redraw the changed areas with the part before the split. Only
 * afterwards does it replace the records, since both comparisons need the old ones. Last,
 * findCover() sorts the target into covered and clear rectangles for the final copy.
 */
#include "platform/render/OverlayLayer.h"

#include <algorithm>
#include <span>

namespace skyramp {

namespace {
// A quad at least this share of the screen that changes two frames running is drawn live.
constexpr int64_t kLiveShare = 8;
} // namespace

// A quad starts the live part when it changed in this frame and the last and its pixels reach an
// eighth of the target: 115200 of them at 1280x720.
size_t OverlayLayer::findLiveFrom(const OverlayList& list, glm::ivec2 size) {
    const int64_t big = int64_t(size.x) * size.y / kLiveShare;
    size_t live = list.quads.size();
    std::vector<uint8_t> changed(list.quads.size(), 0);
    for (size_t i = 0; i < list.quads.size(); ++i) {
        changed[i] = i >= lastList_.size() || !sameQuad(lastList_[i], list.quads[i]);
        // The loop runs on after the split is found, because the next call needs a changed flag
        // for every index.
        if (live == list.quads.size() && changed[i] && i < changedLastFrame_.size() && changedLastFrame_[i]) {
            const PixelArea p = pixelsOf(list.quads[i], size);
            if (int64_t(p.max.x - p.min.x) * (p.max.y - p.min.y) >= big)
                live = i;
        }
    }
    changedLastFrame_ = std::move(changed);
    return live;
}

GLuint OverlayLayer::update(const OverlayList& list, glm::ivec2 size, OverlayPass& pass, GpuCache& cache,
                            RenderStats& stats) {
    if (!valid_ || target_.size() != size) {
        target_.ensure(size, false);
        valid_ = false;
    }
    // Quads drawn live last frame lie beyond this count, so one that settles down is compared as
    // newly added and gets drawn into the layer.
    const size_t kept = std::min(keptCount_, lastList_.size()); // what the layer holds now
    liveFrom_ = findLiveFrom(list, size);
    kept_.screenSize = list.screenSize;
    kept_.quads.assign(list.quads.begin(), list.quads.begin() + std::ptrdiff_t(liveFrom_));
    std::vector<PixelArea> areas = valid_ ? changedAreas(std::span(lastList_).first(kept), kept_, size)
                                          : std::vector<PixelArea>{PixelArea{glm::ivec2(0), size}};
    redrawnPixels_ = 0;
    for (const PixelArea& a : areas)
        redrawnPixels_ += int64_t(a.max.x - a.min.x) * int64_t(a.max.y - a.min.y);
    if (!areas.empty()) {
        target_.bind();
        pass.redrawAreas(kept_, size, areas, cache, stats);
    }
    lastList_ = recordOf(list);
    keptCount_ = liveFrom_;
    valid_ = true;
    findCover(kept_, size);
    return target_.colorTexture();
}

void OverlayLayer::findCover(const OverlayList& list, glm::ivec2 size) {
    // Rounded up so a partial cell at the edge counts: 1280x720 gives 40 by 23 cells.
    const glm::ivec2 cells = (size + kCell - 1) / kCell;
    cells_.assign(size_t(cells.x) * size_t(cells.y), 0);
    for (const OverlayQuad& q : list.quads) {
        if (q.color.a * 255.0f < 0.5f)
            continue; // left out when drawn
        const PixelArea p = pixelsOf(q, size);
        if (p.empty())
            continue;
        // The area's max is exclusive, hence the minus one: an area ending at x = 64 stops in cell
        // 1 and leaves cell 2 clear.
        const glm::ivec2 from = p.min / kCell, to = (p.max - 1) / kCell;
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x)
                cells_[size_t(y) * size_t(cells.x) + size_t(x)] = 1;
    }
    // Runs of alike cells along each row of cells.
    covered_.clear();
    clear_.clear();
    for (int y = 0; y < cells.y; ++y)
        for (int x = 0; x < cells.x;) {
            const uint8_t kind = cells_[size_t(y) * size_t(cells.x) + size_t(x)];
            int end = x + 1;
            while (end < cells.x && cells_[size_t(y) * size_t(cells.x) + size_t(end)] == kind)
                ++end;
            // Clipped to the target, as the last cells may stick out: at height 720 the bottom row
            // covers 704 to 720.
            PixelArea run{glm::ivec2(x, y) * kCell, glm::min(glm::ivec2(end, y + 1) * kCell, size)};
            (kind ? covered_ : clear_).push_back(run);
            x = end;
        }
}

void OverlayLayer::release() {
    target_.release();
    lastList_.clear();
    keptCount_ = 0;
    changedLastFrame_.clear();
    covered_.clear();
    clear_.clear();
    valid_ = false;
}

} // namespace skyramp
