#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/MeshPass.h"

namespace skyramp {

// What the shadow map was last drawn with: the sun's box and every caster's mesh, placement and
// sides. A frame that would draw exactly the same (the game paused, a menu over the road, the
// car standing still) keeps the map instead; anything that moves, turns or changes shape, and
// the box following the camera by a texel, draws it again.
class ShadowContents {
public:
    // Whether `casters` seen through `lightViewProjection` differ from what the map holds
    // (`mapVersion`: ShadowMap::version, so a new map is never taken for the old one). Records
    // them as the map's new contents either way.
    bool changed(const glm::mat4& lightViewProjection, uint64_t mapVersion,
                 const std::vector<DrawItem>& casters);

private:
    struct Caster {
        uint64_t mesh, meshVersion;
        glm::mat4 model;
        bool doubleSided;
        uint32_t firstIndex, indexCount;
        bool operator==(const Caster&) const = default;
    };
    glm::mat4 lightViewProjection_{0.0f};
    uint64_t mapVersion_ = 0;
    std::vector<Caster> casters_, next_;
};

} // namespace skyramp
