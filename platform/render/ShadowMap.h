#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace skyramp {

// The sun's depth map: a square depth texture compared in the shader (hardware PCF), covering
// a box around what the camera looks at. The box snaps to whole texels so shadow edges do not
// crawl while the camera moves.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void ensure(int size, bool filtered);
    // Aims the map: light travels along `lightDirection`; the box of `radius` metres is
    // centred on `focus`.
    void aim(const glm::vec3& lightDirection, const glm::vec3& focus, float radius);
    void bindForDrawing() const;

    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    // World to shadow-map texture coordinates and depth (0..1), as the mesh shader reads them.
    glm::mat4 textureMatrix() const;
    GLuint depthTexture() const { return depth_; }
    int size() const { return size_; }
    // Changes whenever the depth texture is made anew (a new size), so its contents are gone.
    uint64_t version() const { return version_; }
    float texelWorldSize() const { return texelWorld_; }

private:
    void setFiltering(bool filtered);
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
    uint64_t version_ = 0;
    bool filtered_ = false;
    float texelWorld_ = 0.0f;
    glm::mat4 lightViewProjection_{1.0f};
};

} // namespace skyramp
