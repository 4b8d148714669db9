#pragma once
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/StreamedVertices.h"

namespace skyramp {

// Draws the speed lines (ScreenEffects::speedLines) over the finished 3D view: thin wedges
// that start away from the middle, where the car is, and fly outwards past the screen's edges,
// each reborn in a new place when it has gone. One call of a few dozen triangles.
class SpeedLinesPass {
public:
    bool build(std::string& error);
    // `seconds`: the game's clock, so slow motion slows the lines too.
    void draw(const ScreenEffects& effects, float seconds, glm::ivec2 screen, RenderStats& stats);

private:
    GlProgram program_;
    StreamedVertices stream_;
    std::vector<float> vertices_;
};

} // namespace skyramp
