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

private:
    GlProgram program_;
};

} // namespace skyramp
