#pragma once
#include <string>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderStats.h"
#include "platform/render/StreamedVertices.h"

namespace skyramp {

class Engine;

// Draws every shown GroundMarks of the engine in one alpha-blended call, over the opaque
// surfaces and under the particles, from one vertex stream rebuilt each frame.
class GroundMarkPass {
public:
    bool build(std::string& error);
    void draw(Engine& engine, const FrameView& view, RenderStats& stats);

private:
    GlProgram program_;
    StreamedVertices stream_;
    std::vector<float> vertices_;
};

} // namespace skyramp
