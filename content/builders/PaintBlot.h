#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Mesh.h"

namespace skyramp {
class SceneObject;
}

namespace skyramp::content {

// The triangles of every mesh under `body`, in the body's own space: what paint can land on.
std::vector<glm::vec3> bodySurface(const SceneObject& body);

// A round blot of paint laid over a surface (triangles, three corners each) seen from above: a
// disc of `radius` round `centre`, each point `lift` over the highest surface under it. centre.y
// is a little over the surface there, so what stands higher (a light bar) is not painted. Where
// the surface falls away (the end of a roof, the edge of a bonnet) the blot stops at the edge
// instead of hanging down.
MeshData paintBlot(const std::vector<glm::vec3>& surface, glm::vec3 centre, float radius,
                   float lift = 0.012f);

} // namespace skyramp::content
