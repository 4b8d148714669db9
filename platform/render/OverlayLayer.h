#pragma once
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
class OverlayLayer {
public:
    // Brings the layer up to date with `list` and returns its texture.
    GLuint update(const OverlayList& list, glm::ivec2 size, OverlayPass& pass, GpuCache& cache,
                  RenderStats& stats);
    void release();
    // Pixels drawn again by the last update (its areas' total), for the renderer's figures.
    int64_t lastRedrawnPixels() const { return redrawnPixels_; }

private:
    RenderTarget target_;
    std::vector<OverlayQuadRecord> drawn_;
    bool valid_ = false;
    int64_t redrawnPixels_ = 0;
};

} // namespace skyramp
