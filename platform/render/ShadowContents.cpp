/*
 * Compares this frame's casters, light matrix and map version with those recorded by the last
 * call, then records the new ones.
 */
#include "platform/render/ShadowContents.h"

#include "platform/render/MeshRenderer.h"

namespace skyramp {

bool ShadowContents::changed(const glm::mat4& lightViewProjection, uint64_t mapVersion,
                             const std::vector<DrawItem>& casters) {
    next_.clear();
    for (const DrawItem& item : casters) {
        const MeshRenderer& r = *item.renderer;
        next_.push_back({r.mesh->id(), r.mesh->version(), item.model, r.material->doubleSided,
                         item.firstIndex, item.indexCount});
    }
    // Equality is exact and ordered: the same casters listed in another order count as a change.
    const bool same =
        mapVersion == mapVersion_ && lightViewProjection == lightViewProjection_ && next_ == casters_;
    lightViewProjection_ = lightViewProjection;
    mapVersion_ = mapVersion;
    // Swapping lets both vectors keep their capacity.
    casters_.swap(next_);
    return !same;
}

} // namespace skyramp
