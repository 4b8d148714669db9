/*
 * Owns a depth texture with its framebuffer and works out the matrix that looks at the scene along
 * the light. ensure() has to come first: aim() divides by the size stored there, and
 * bindForDrawing() uses its framebuffer and size. A new size also calls for another aim(), since
 * the snapping depends on the width of a texel.
 */
#include "platform/render/ShadowMap.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace skyramp {

ShadowMap::~ShadowMap() {
    if (fbo_)
        glDeleteFramebuffers(1, &fbo_);
    if (depth_)
        glDeleteTextures(1, &depth_);
}

void ShadowMap::ensure(int size, bool filtered) {
    // With the size unchanged, a filtering switch keeps the texture, its contents and its version.
    if (size == size_ && fbo_) {
        if (filtered != filtered_)
            setFiltering(filtered);
        return;
    }
    if (fbo_)
        glDeleteFramebuffers(1, &fbo_);
    if (depth_)
        glDeleteTextures(1, &depth_);
    size_ = size;
    // Storage from glTexStorage2D cannot be resized, so a new size means a new, undrawn texture.
    ++version_;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    setFiltering(filtered);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so colour drawing and reading are turned off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void ShadowMap::setFiltering(bool filtered) {
    // Linear filtering of a depth comparison blends four results: a soft edge for one look-up.
    filtered_ = filtered;
    GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void ShadowMap::aim(const glm::vec3& lightDirection, const glm::vec3& focus, float radius) {
    glm::vec3 dir = glm::normalize(lightDirection);
    // lookAtLH breaks down when up is parallel to the view direction, so within about 8 degrees of
    // vertical Z takes over.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float depthReach = radius * 4.0f; // casters well above the focus still count
    glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    // Snap the focus, seen from the light, to the texel grid.
    texelWorld_ = 2.0f * radius / float(size_);
    // The view sits at the world origin, not at the focus, so the grid stays put while the focus
    // moves. With radius 40 and size 1024 a texel is 0.078125, and both x = 10.0 and x = 10.05
    // snap to 10.0.
    glm::vec3 f = glm::vec3(view * glm::vec4(focus, 1.0f));
    f.x = std::floor(f.x / texelWorld_) * texelWorld_;
    f.y = std::floor(f.y / texelWorld_) * texelWorld_;
    // Depth grows along the light, so the longer reach is on the near side, towards the sun.
    glm::mat4 projection = glm::orthoLH(f.x - radius, f.x + radius, f.y - radius, f.y + radius,
                                        f.z - depthReach, f.z + radius * 2.0f);
    lightViewProjection_ = projection * view;
}

glm::mat4 ShadowMap::textureMatrix() const {
    // Halving and then adding 0.5 takes -1..1 to 0..1: -1 becomes 0 and 1 becomes 1.
    glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * lightViewProjection_;
}

void ShadowMap::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

} // namespace skyramp
