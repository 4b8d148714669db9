#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace skyramp {

class SceneObject;

// Draws a mesh with its object's world transform. Mesh and material are shared pointers so
// many objects can show the same geometry, and a material change shows on all of them.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshPtr mesh;
    MaterialPtr material;
    bool castShadows = true;
    bool drawnInView = true; // false: a stand-in drawn into the shadow map only
    // A merged mesh may come in parts (StaticBatch): near the camera each part is culled on its
    // own and the parts left next to each other go out in one draw; once the whole mesh is
    // `wholeBeyond` metres away or more it goes out in one draw.
    std::vector<MeshPart> parts;
    float wholeBeyond = 0.0f;

    ~MeshRenderer() override;
    void onEnable() override;
    void onDisable() override;
};

// Adds a child object named `name` showing the mesh, placed at `position` in the parent.
SceneObject& addMeshObject(SceneObject& parent, std::string name, MeshPtr mesh, MaterialPtr material,
                           const glm::vec3& position = glm::vec3(0.0f));

} // namespace skyramp
