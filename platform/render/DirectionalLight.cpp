/*
 * Keeps the enabled lights in a shared LiveList, from which current() takes the last one belonging
 * to the given engine, and reads the light's direction from its object's forward axis.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/LiveList.h"

namespace skyramp {

// Also here: an object freed without being switched off must not stay listed.
DirectionalLight::~DirectionalLight() {
    LiveList<DirectionalLight>::remove(this);
}

void DirectionalLight::onEnable() {
    LiveList<DirectionalLight>::add(this);
}
void DirectionalLight::onDisable() {
    LiveList<DirectionalLight>::remove(this);
}

glm::vec3 DirectionalLight::direction() const {
    return glm::normalize(gameObject().forward());
}

DirectionalLight* DirectionalLight::current(const Engine& engine) {
    // Lights of several engines can share this list, so owners are compared by address.
    auto& list = LiveList<DirectionalLight>::items();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (&(*it)->engine() == &engine)
            return *it;
    return nullptr;
}

} // namespace skyramp
