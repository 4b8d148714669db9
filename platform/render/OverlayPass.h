#pragma once
#include <span>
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
// Quads too faint to change a pixel are left out. Redrawing areas of a kept layer draws in each
// area only the quads that reach it: a speed's digits changing redraws the digits, not the HUD.
class OverlayPass {
public:
    bool build(std::string& error);
    void draw(const OverlayList& list, glm::ivec2 targetSize, GpuCache& cache, RenderStats& stats);
    // Into a 2D layer (OverlayLayer): clears `areas` of the bound target to transparent and draws
    // the list again within them, in premultiplied colour.
    void redrawAreas(const OverlayList& list, glm::ivec2 targetSize, const std::vector<PixelArea>& areas,
                     GpuCache& cache, RenderStats& stats);

private:
    // A stretch of the vertices sent that samples one texture: one draw.
    struct Run {
        GLint first = 0;
        GLsizei count = 0;
        GLuint texture = 0;
    };
    // Pictures placed and each drawn quad's corners worked out (`drawn_`, `quadVertices_`).
    void place(const OverlayList& list, GpuCache& cache);
    // Appends the vertices of drawn quad `i` to what is sent, extending the last run (when it is
    // not older than `firstRun`) or starting one.
    void addQuad(size_t i, size_t firstRun);
    // Sends the vertices and sets the program and state for drawing into the target.
    void send(bool premultiply, glm::ivec2 targetSize); // premultiply: into the kept layer
    void submit(std::span<const Run> runs, RenderStats& stats);

    GlProgram program_;
    OverlayAtlas atlas_;
    std::vector<GLuint> textures_;    // per quad drawn: the texture it samples
    std::vector<PixelArea> pixels_;   // per quad drawn: the pixels it may touch
    std::vector<float> quadVertices_; // per quad drawn: its six vertices
    std::vector<const OverlayQuad*> drawn_;
    StreamedVertices stream_;
    std::vector<float> vertices_;
    std::vector<Run> runs_;
    std::vector<size_t> areaRunEnds_; // per area redrawn: where its runs end in `runs_`
    GLuint bound_ = 0;
};

} // namespace skyramp
