#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace skyramp {

// A perspective camera looking along its object's +Z. Switch it on and off by enabling the
// component (or showing and hiding its object). One camera renders at a time: of the cameras
// that are on, the one switched on last. So the game turns its driving camera off while a
// countdown or loop camera plays, and on again afterwards, and the driving view comes back.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;                // the quality level's draw distance may shorten it
    glm::vec3 background{0.5f, 0.6f, 0.7f}; // seen where there is no sky material

    ~Camera() override;
    void onEnable() override;
    void onDisable() override;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect, float farOverride = 0.0f) const;

    // The camera that renders now for this engine, or nullptr.
    static Camera* current(const Engine& engine);
};

} // namespace skyramp
