#pragma once
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Overlay.h"
#include "platform/render/OverlayAtlas.h"
#include "platform/render/OverlayChanges.h"
#include "platform/render/RenderStats.h"
#include "platform/render/StreamedVertices.h"

namespace skyramp {

// Draws an overlay list over the bound target with straight alpha, in order. Pictures drawn near
// their own size come from one atlas (OverlayAtlas), flat quads from its white texel, so a whole
// interface is usually one draw; a picture that is shrunk a lot (it needs its mipmaps), tiled or
// does not fit keeps its own texture, and neighbouring quads that share one go out together.
// Quads too faint to change a pixel are left out.
class OverlayPass {
public:
    bool build(std::string& error);
    void draw(const OverlayList& list, glm::ivec2 targetSize, GpuCache& cache, RenderStats& stats);
    // Into a 2D layer (OverlayLayer): clears `areas` of the bound target to transparent and draws
    // the list again within them, in premultiplied colour.
    void redrawAreas(const OverlayList& list, glm::ivec2 targetSize, const std::vector<PixelArea>& areas,
                     GpuCache& cache, RenderStats& stats);

private:
    // Pictures placed, vertices sent, the program and state set for drawing into the target.
    void prepare(const OverlayList& list, GpuCache& cache, GlProgram& program, glm::ivec2 targetSize);
    void submit(RenderStats& stats) const; // the draws, a run of quads each

    GlProgram straight_, premultiplied_;
    OverlayAtlas atlas_;
    std::vector<GLuint> textures_; // per quad drawn: the texture it samples
    std::vector<OverlayAtlas::Place> places_;
    std::vector<const OverlayQuad*> drawn_;
    StreamedVertices stream_;
    std::vector<float> vertices_;
};

} // namespace skyramp
