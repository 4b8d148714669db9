#pragma once
#include <string>

#include "content/loaders/LevelFile.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Mesh.h"

namespace skyramp::content {

// The resource for a level file: its pieces drawn and solid (the car drives on exactly what is
// drawn), its triggers and fail zones as invisible volumes, its props drawn with trigger
// volumes. The root carries `rootTag` ("Level" for career levels).
Prefab levelPrefab(const LevelFile& level, std::string resourceName, std::string rootTag);

// The mesh of a piece in its own space: level space for roads and ribbons, else around its pose.
MeshData pieceMesh(const LevelPiece& piece);
bool placedByPose(const LevelPiece& piece);

// Fills an object with a prop's look for its tag (stars, crates, save points, balls, gifts).
void buildPropLook(SceneObject& prop, const std::string& tag, const glm::vec3& size);

} // namespace skyramp::content
