#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/GpuCache.h"
#include "platform/render/OverlayChanges.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTarget.h"

namespace skyramp {

// The 2D layer kept from frame to frame at the output's size, in premultiplied colour, put over
// the 3D view by the final copy. A driving HUD hardly changes between frames (a speed, a timer),
// and on a software renderer blending the whole interface over every frame costs as much as
// drawing the 3D view: here only the areas where quads changed are drawn again.
// A large quad that changes frame after frame (a flash over the whole screen) would have the
// whole layer drawn again every frame: from the first such quad on, the list is left out of the
// layer and drawn over the frame as it is (`liveFrom`).
class OverlayLayer {
public:
    // Brings the layer up to date with `list` and returns its texture.
    GLuint update(const OverlayList& list, glm::ivec2 size, OverlayPass& pass, GpuCache& cache,
                  RenderStats& stats);
    // After update(): the quads of the list from this index on are not in the layer.
    size_t liveFrom() const { return liveFrom_; }
    void release();
    // Pixels drawn again by the last update (its areas' total), for the renderer's figures.
    int64_t lastRedrawnPixels() const { return redrawnPixels_; }
    // After update(): the target in rectangles of whole cells where the layer has something and
    // where it is clear, so the final copy looks the layer up only where it must.
    const std::vector<PixelArea>& coveredAreas() const { return covered_; }
    const std::vector<PixelArea>& clearAreas() const { return clear_; }

    static constexpr int kCell = 32; // pixels

private:
    void findCover(const OverlayList& list, glm::ivec2 size);

    RenderTarget target_;
    size_t findLiveFrom(const OverlayList& list, glm::ivec2 size);

    std::vector<OverlayQuadRecord> lastList_; // the whole of the last frame's list
    size_t keptCount_ = 0;                    // how much of it the layer holds
    std::vector<uint8_t> changedLastFrame_;   // per index of it
    OverlayList kept_;
    size_t liveFrom_ = 0;
    bool valid_ = false;
    int64_t redrawnPixels_ = 0;
    std::vector<PixelArea> covered_, clear_;
    std::vector<uint8_t> cells_;
};

} // namespace skyramp
