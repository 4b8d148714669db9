/*
 * Keeps the enabled cameras in a shared LiveList, which current() searches from the back for one
 * that belongs to the given engine, and builds left-handed view and projection matrices from the
 * object's pose and the lens fields.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/render/LiveList.h"

namespace skyramp {

// Also here: an object freed without being switched off must not stay listed.
Camera::~Camera() {
    LiveList<Camera>::remove(this);
}

void Camera::onEnable() {
    LiveList<Camera>::add(this);
}
void Camera::onDisable() {
    LiveList<Camera>::remove(this);
}

glm::mat4 Camera::viewMatrix() const {
    const SceneObject& o = gameObject();
    glm::vec3 eye = o.position();
    return glm::lookAtLH(eye, eye + o.forward(), o.up());
}

glm::mat4 Camera::projectionMatrix(float aspect, float farOverride) const {
    // Zero or a negative override means none: with the default farClip, 0 gives 1000 and 400 gives
    // 400.
    float farPlane = farOverride > 0.0f ? farOverride : farClip;
    return glm::perspectiveLH(glm::radians(fieldOfView), aspect, nearClip, farPlane);
}

Camera* Camera::current(const Engine& engine) {
    auto& list = LiveList<Camera>::items();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (&(*it)->engine() == &engine)
            return *it;
    return nullptr;
}

} // namespace skyramp
