#pragma once
#include <string>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderStats.h"
#include "platform/render/StreamedVertices.h"

namespace skyramp {

class ParticleSystem;

// Draws every live particle as a camera-facing quad: all alpha-blended effects in one draw,
// all additive ones in another, from one vertex stream rebuilt each frame.
class ParticlePass {
public:
    bool build(std::string& error);
    void draw(const std::vector<const ParticleSystem*>& systems, const FrameView& view, RenderStats& stats);

private:
    void appendQuads(const ParticleSystem& system, const FrameView& view, std::vector<float>& out);
    GlProgram program_;
    StreamedVertices stream_;
    std::vector<float> alpha_, additive_;
};

} // namespace skyramp
