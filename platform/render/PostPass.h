#pragma once
#include <string>

#include "platform/render/GlProgram.h"

namespace skyramp {

// The full-screen effects, applied while the 3D view is scaled to the output size: motion
// blur (a blend with the previous frame) and the nitro overlay (speed lines, cold edges).
class PostPass {
public:
    bool build(std::string& error);
    // Draws into the bound target. `history` is the previous frame's result (0: none yet).
    void draw(GLuint scene, GLuint history, float blur, float nitro, float time, float aspect,
              GLuint emptyVao);
    // Scales a picture to fill the bound target with bilinear filtering (the smaller 3D view to
    // the output). A plain textured triangle: on a software renderer a little cheaper than a
    // scaled glBlitFramebuffer into the window.
    void copy(GLuint picture, GLuint emptyVao);

private:
    GlProgram program_;
    GlProgram copy_;
};

} // namespace skyramp
