#include "platform/render/OverlayLayer.h"

namespace skyramp {

GLuint OverlayLayer::update(const OverlayList& list, glm::ivec2 size, OverlayPass& pass, GpuCache& cache,
                            RenderStats& stats) {
    if (!valid_ || target_.size() != size) {
        target_.ensure(size, false);
        drawn_.clear();
        valid_ = false;
    }
    std::vector<PixelArea> areas =
        valid_ ? changedAreas(drawn_, list, size) : std::vector<PixelArea>{PixelArea{glm::ivec2(0), size}};
    redrawnPixels_ = 0;
    for (const PixelArea& a : areas)
        redrawnPixels_ += int64_t(a.max.x - a.min.x) * int64_t(a.max.y - a.min.y);
    if (!areas.empty()) {
        target_.bind();
        pass.redrawAreas(list, size, areas, cache, stats);
    }
    drawn_ = recordOf(list);
    valid_ = true;
    return target_.colorTexture();
}

void OverlayLayer::release() {
    target_.release();
    drawn_.clear();
    valid_ = false;
}

} // namespace skyramp
