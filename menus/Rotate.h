#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Component.h"

namespace skyramp {

// Orbits the menu camera (this object) around a vehicle about the world up axis: a slow drift
// by itself, faster while the player drags. `x` is the step in degrees per frame. With a mouse
// (`checkbutton` true) holding the button zooms in to a field of view of 40; on a touch screen
// one moving finger drags, a resting finger keeps the last step and two fingers count as none.
class Rotate : public Component {
public:
    SceneObject* vehicleRoot = nullptr;
    float cameraRotateSpeed = 5.0f;
    float x = 0.0f;
    bool checkbutton = true;

    static constexpr float kHeldFieldOfView = 40.0f;
    static constexpr float kFieldOfView = 60.0f;

    void update() override;

private:
    void pointerMode(float dt);
    void touchMode(float dt);
    void orbit();

    std::optional<glm::vec2> lastMouse_;
    std::optional<glm::vec2> lastFinger_;
    int lastFingerId_ = -1;
};

} // namespace skyramp
