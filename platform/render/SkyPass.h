#pragma once
#include <string>

#include "platform/render/FrameView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"

namespace skyramp {

// Draws the sky material behind everything already in the view (on the far plane, where the
// depth buffer is still clear). The look is drawn once into a cube map, again only when the
// material's look changes, so each frame costs one texture read per sky pixel; "_Rotation"
// turns the look-up, not the picture.
class SkyPass {
public:
    ~SkyPass();
    bool build(std::string& error);
    void draw(const Material& sky, const FrameView& view, GLuint emptyVao);
    int bakes() const { return bakes_; }
    // Texels along a cube face; a change is baked at the next draw.
    void setFaceSize(int size);
    int faceSize() const { return faceSize_; }

private:
    void bake(const SkyLook& look, GLuint emptyVao);

    GlProgram program_;
    GLuint cube_ = 0, framebuffer_ = 0;
    int faceSize_ = 512;
    SkyLook baked_;
    bool hasBaked_ = false;
    int bakes_ = 0;
};

} // namespace skyramp
