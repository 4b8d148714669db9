#pragma once
#include "platform/render/Mesh.h"

namespace skyramp::shapes {

// Procedural building blocks of levels, vehicles and props. Sizes are in metres; texture
// coordinates run one unit per `uvTile` metres, so a texture keeps its scale on any size.
// Every triangle's front faces away from the shape: cross(b - a, c - a) points outwards.

// Centred on the origin.
MeshData box(const glm::vec3& size, float uvTile = 1.0f);
// A wedge ramp: base on y = 0 centred on the origin, rising along +Z from 0 at z = -length/2
// to `height` at z = +length/2.
MeshData wedge(float width, float height, float length, float uvTile = 1.0f);
// Axis along Y, centred on the origin, with caps.
MeshData cylinder(float radius, float height, int segments = 16, float uvTile = 1.0f);
MeshData sphere(float radius, int rings = 8, int segments = 12);
// Flat ground facing up, centred on the origin.
MeshData plane(float sizeX, float sizeZ, float uvTile = 1.0f);

// The same shape moved, turned or scaled (normals follow).
MeshData transformed(const MeshData& data, const glm::mat4& transform);

// Flat-shaded pieces for building shapes: the normal is cross(b - a, c - a).
void addFlatTriangle(MeshData& data, glm::vec3 a, glm::vec3 b, glm::vec3 c, float uvTile = 1.0f);
void addFlatQuad(MeshData& data, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float uvTile = 1.0f);

} // namespace skyramp::shapes
