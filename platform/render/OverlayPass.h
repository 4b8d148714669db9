#pragma once
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Overlay.h"
#include "platform/render/OverlayAtlas.h"
#include "platform/render/RenderStats.h"
#include "platform/render/StreamedVertices.h"

namespace skyramp {

// Draws an overlay list over the bound target with straight alpha, in order. Pictures drawn near
// their own size come from one atlas (OverlayAtlas), flat quads from its white texel, so a whole
// interface is usually one draw; a picture that is shrunk a lot (it needs its mipmaps), tiled or
// does not fit keeps its own texture, and neighbouring quads that share one go out together.
class OverlayPass {
public:
    bool build(std::string& error);
    void draw(const OverlayList& list, glm::ivec2 targetSize, GpuCache& cache, RenderStats& stats);

private:
    GlProgram program_;
    OverlayAtlas atlas_;
    std::vector<GLuint> textures_; // per quad: the texture it samples
    std::vector<OverlayAtlas::Place> places_;
    StreamedVertices stream_;
    std::vector<float> vertices_;
};

} // namespace skyramp
