#include "platform/render/MeshRenderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/LiveList.h"

namespace skyramp {

// Also here: an object freed without being switched off must not stay listed.
MeshRenderer::~MeshRenderer() {
    LiveList<MeshRenderer>::remove(this);
}

void MeshRenderer::onEnable() {
    LiveList<MeshRenderer>::add(this);
}
void MeshRenderer::onDisable() {
    LiveList<MeshRenderer>::remove(this);
}

SceneObject& addMeshObject(SceneObject& parent, std::string name, MeshPtr mesh, MaterialPtr material,
                           const glm::vec3& position) {
    SceneObject& child = parent.createChild(std::move(name));
    child.setLocalPosition(position);
    child.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return child;
}

} // namespace skyramp
