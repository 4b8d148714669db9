#pragma once
#include <vector>

#include "platform/render/Mesh.h"

namespace skyramp::shapes {

// One cross-section of a ribbon: where it is and how it is turned. `up` is the driving
// surface's normal there, `right` points across the road to the driver's right.
struct RibbonFrame {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
};

// A road slab swept through the frames: a drivable top of `width`, sides and an underside
// `thickness` below. Texture u runs across (0 to 1), v along the road (one unit per width).
MeshData ribbon(const std::vector<RibbonFrame>& frames, float width, float thickness);

// A road along a path (at least two points) with a bank angle in degrees at each point
// (positive tilts the right edge down, as in a right-hand bend). Missing angles count as 0.
std::vector<RibbonFrame> roadFrames(const std::vector<glm::vec3>& path,
                                    const std::vector<float>& bankDegrees);
MeshData road(const std::vector<glm::vec3>& path, float width, const std::vector<float>& bankDegrees = {},
              float thickness = 0.3f);

// A loop the car drives through along +Z: it starts flat at the origin, climbs a full circle of
// `radius` (centre at (0, radius, 0)) with the surface on the inside, and ends `sideShift`
// metres to the right so it does not meet itself. Built from a ring of `segments` pieces.
std::vector<RibbonFrame> loopFrames(float radius, float sideShift, int segments);
MeshData loop(float radius, float width, float sideShift, int segments = 32, float thickness = 0.3f);

} // namespace skyramp::shapes
