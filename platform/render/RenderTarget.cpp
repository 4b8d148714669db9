/*
 * Creates, binds and deletes the GL objects behind an offscreen target, and copies colour between
 * framebuffers. Call ensure first, then bind to draw, since ensure binds the framebuffer only when
 * it builds one. All of it, including the destructor's release of live objects, needs the GL
 * context current.
 */
#include "platform/render/RenderTarget.h"

namespace skyramp {

void RenderTarget::ensure(glm::ivec2 size, bool withDepth, int samples) {
    if (fbo_ && size == size_ && withDepth == withDepth_ && samples == samples_)
        return;
    // Old objects go first because the fields hold one set of names; overwriting them would leak
    // it.
    release();
    size_ = size;
    withDepth_ = withDepth;
    samples_ = samples;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    } else {
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
}

void RenderTarget::release() {
    if (fbo_)
        glDeleteFramebuffers(1, &fbo_);
    if (color_)
        glDeleteTextures(1, &color_);
    if (colorBuffer_)
        glDeleteRenderbuffers(1, &colorBuffer_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release harmless and force the next ensure to rebuild, even
    // though samples_ and withDepth_ keep their old values.
    fbo_ = color_ = colorBuffer_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_.x, size_.y);
}

void blitColor(GLuint from, glm::ivec2 fromSize, GLuint to, glm::ivec2 toSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    bool same = fromSize == toSize;
    // Equal sizes copy pixel for pixel. A multisampled source is resolved here, which GL allows
    // only when both rectangles have the same size, so resolve before scaling.
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    // Both bindings end at the window's framebuffer, so bind a target again before drawing into
    // it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

} // namespace skyramp
