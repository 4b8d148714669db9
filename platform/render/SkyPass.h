#pragma once
#include <string>

#include "platform/render/FrameView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"

namespace skyramp {

// Draws the sky material behind everything already in the view (on the far plane, where the
// depth buffer is still clear).
class SkyPass {
public:
    bool build(std::string& error);
    void draw(const Material& sky, const FrameView& view, GLuint emptyVao);

private:
    GlProgram program_;
};

} // namespace skyramp
