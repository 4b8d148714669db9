#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshPass.h"
#include "platform/render/RenderTarget.h"

namespace skyramp {

class Engine;
class GpuCache;
class Material;
class SkyPass;

// Mirror finishes (Material::mirror above 0): each frame the scene is drawn mirrored in the
// plane of the nearest mirror in view into a texture at a fraction of the view's size, and that
// picture is then blended over every mirror surface by its `mirror` amount, fading with the
// fog. One plane a frame: mirrors that share it (a floor in pieces) all show it right; a second
// plane elsewhere shows the first one's picture, so keep one mirror plane in a view.
// The mirror's plane is the top of its mesh's bounds, across the object's up axis.
//
// | quality level | mirror picture          |
// |---------------|-------------------------|
// | 0 low         | off (mirrors look matt) |
// | 1 medium      | 0.35 of the 3D view     |
// | 2 high        | 0.5 of the 3D view      |
class PlanarReflection {
public:
    static float scaleFor(int qualityLevel);

    bool build(std::string& error);
    // Draws the mirrored scene for the nearest mirror among `visible` that the camera is above;
    // afterwards the draw target and viewport are unset. Without one (or at scale 0) it is
    // inactive this frame and blendOverMirrors draws nothing.
    void render(const Engine& engine, const std::vector<DrawItem>& visible, const FrameView& view,
                glm::ivec2 sceneSize, float scale, const Material* sky, MeshPass& meshes, SkyPass& skyPass,
                GpuCache& cache, GLuint emptyVao, RenderStats& stats);
    // Blends the picture over the mirrors among `visible`, already drawn in the bound target.
    void blendOverMirrors(const std::vector<DrawItem>& visible, const FrameView& view, glm::ivec2 sceneSize,
                          GpuCache& cache, RenderStats& stats);
    bool active() const { return active_; }

    // The view mirrored in the plane dot(normal, p) + offset = 0, clipped to the side the
    // camera is on (its near plane lies in the mirror). Exposed for tests.
    static FrameView mirroredView(const FrameView& view, glm::vec3 normal, float offset);

private:
    RenderTarget target_;
    GlProgram blend_;
    std::vector<DrawItem> items_;
    bool active_ = false;
};

} // namespace skyramp
