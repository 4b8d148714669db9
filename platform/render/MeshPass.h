#pragma once
#include <string>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Material.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShadowProxies.h"

namespace skyramp {

class MeshRenderer;
class ShadowMap;

// One mesh to draw this frame, with its object's world transform.
struct DrawItem {
    const MeshRenderer* renderer;
    glm::mat4 model;
    glm::vec3 centre; // world bounding sphere
    float radius;
    glm::vec3 boxCentre, boxHalfSize;        // world axis-aligned bounding box
    float distance;                          // from the camera
    uint32_t firstIndex = 0, indexCount = 0; // a run of the mesh's indices; 0 indices: all of them
};
// The item for a renderer's mesh where its object stands now, `camera` giving its distance.
DrawItem drawItemFor(const MeshRenderer& r, const glm::vec3& camera);
// The item for the triangles of `part` alone, the object's transform being `model`.
DrawItem drawItemForPart(const MeshRenderer& r, const glm::mat4& model, const MeshPart& part,
                         const glm::vec3& camera);
// The indices the item draws out of the mesh's `meshCount`.
inline GLsizei indexCountOf(const DrawItem& item, GLsizei meshCount) {
    return item.indexCount ? GLsizei(item.indexCount) : meshCount;
}
inline const void* indexOffsetOf(const DrawItem& item) {
    return reinterpret_cast<const void*>(uintptr_t(item.firstIndex) * sizeof(uint32_t));
}

// Draws meshes: into the shadow map, and lit or unlit into the view.
class MeshPass {
public:
    ~MeshPass();
    bool build(std::string& error);
    // Blend between mipmap levels (sharper in the distance, dearer on software renderers).
    void setTrilinear(bool on) { trilinear_ = on; }
    // Clears the map and draws the items into it, all of them: the caller keeps only casters.
    void drawShadowCasters(const std::vector<DrawItem>& items, const ShadowMap& map, GpuCache& cache,
                           RenderStats& stats);
    // Forgets what was made for meshes that no longer exist.
    void sweep() { proxies_.sweep(); }
    // Draws the items whose material is (or is not) transparent.
    void drawSurfaces(const std::vector<DrawItem>& items, bool transparent, const FrameView& view,
                      GLuint shadowTexture, GpuCache& cache, RenderStats& stats);

private:
    // Unlit, and lit with 0, 1 or 4 shadow taps.
    enum Variant { Unlit, Lit, LitShadowed, LitSoftShadowed, VariantCount };
    GlProgram surface_[VariantCount], shadow_;
    ShadowProxies proxies_;
    GLuint samplers_[2] = {0, 0}; // bilinear, trilinear: override each texture's own filter
    bool trilinear_ = true;
    // The copies of the draw being gathered: their transforms (and the normals' in the view).
    static constexpr size_t kInstances = 16;
    std::vector<glm::mat4> transforms_;
    std::vector<glm::mat3> normals_;
    size_t batchFirst_ = 0;
};

} // namespace skyramp
