#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/OverlayChanges.h"
#include "platform/render/StreamedVertices.h"

namespace skyramp {

// The full-screen passes from the 3D view's picture to the output: the final copy (scaling a
// smaller view up) and the effects that replace it while they run, motion blur (a blend with the
// previous frame) and the nitro overlay (speed lines, cold edges). Each can smooth the picture's
// edges on the way (`edgeFilter`, an FXAA-style filter worked out on the picture's own texel
// grid), so anti-aliasing costs no pass of its own.
class PostPass {
public:
    bool build(std::string& error);
    // Draws into the bound target. `history` is the previous frame's result (0: none yet).
    // `overlay` (0: none) is the 2D layer put over the result (OverlayLayer), pixel for pixel.
    void draw(GLuint scene, glm::ivec2 sceneSize, GLuint history, float blur, float nitro, float time,
              float aspect, bool edgeFilter, GLuint overlay, GLuint emptyVao);
    // Scales a picture to fill the bound target with bilinear filtering. Plain textured
    // rectangles: on a software renderer a little cheaper than a scaled glBlitFramebuffer.
    void copy(GLuint picture, glm::ivec2 pictureSize, bool edgeFilter);
    // The same copy with the 2D layer put on where it has something (`covered`, pixels of the
    // `targetSize` target, top left origin) and not looked at elsewhere (`clear`); together the
    // two cover the target. Returns the draws made (0 to 2).
    int copyWithOverlay(GLuint picture, glm::ivec2 pictureSize, bool edgeFilter, GLuint overlay,
                        glm::ivec2 targetSize, const std::vector<PixelArea>& covered,
                        const std::vector<PixelArea>& clear);

private:
    int drawAreas(GlProgram& program, glm::ivec2 targetSize, const std::vector<PixelArea>& areas,
                  glm::ivec2 pictureSize, bool edgeFilter);

    GlProgram effects_[2][2], copy_[2][2]; // [edgeFilter][overlay layer]
    StreamedVertices areas_;
    std::vector<float> vertices_;
};

} // namespace skyramp
