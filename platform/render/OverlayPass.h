#pragma once
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderStats.h"

namespace skyramp {

// Draws an overlay list over the bound target with straight alpha, in order. Neighbouring
// quads that share an image (or have none) go out in one draw; quads without an image skip
// the texture look-up (a software renderer pays for every one).
class OverlayPass {
public:
    ~OverlayPass();
    bool build(std::string& error);
    void draw(const OverlayList& list, glm::ivec2 targetSize, GpuCache& cache, RenderStats& stats);

private:
    GlProgram program_, flat_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<float> vertices_;
};

} // namespace skyramp
