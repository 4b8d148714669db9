#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace skyramp {

// An offscreen framebuffer: a colour texture (or a multisampled colour buffer) and
// optionally a depth buffer. Re-created only when its size or sample count changes.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() { release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void ensure(glm::ivec2 size, bool withDepth, int samples = 0);
    void release();
    void bind() const; // as the draw target, with the viewport covering it
    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return color_; } // 0 when multisampled
    glm::ivec2 size() const { return size_; }
    bool valid() const { return fbo_ != 0; }

private:
    GLuint fbo_ = 0, color_ = 0, colorBuffer_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    int samples_ = 0;
    bool withDepth_ = false;
};

// Copies one framebuffer's colour into another, scaling with linear filtering.
void blitColor(GLuint from, glm::ivec2 fromSize, GLuint to, glm::ivec2 toSize);

} // namespace skyramp
