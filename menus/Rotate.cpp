/*
 * Each frame one of two input modes eases the turning step toward a drag or drift target and sets
 * the field of view, and orbit() then applies that step to this object. The last pointer position
 * is kept between frames, because a drag is measured as the difference from it.
 */
#include "menus/Rotate.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace skyramp {

namespace {

// Clamping t stops a long frame from overshooting: with a weight of 5 * dt, a frame of 0.2 seconds
// or more lands on b.
float blend(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// At the default speed of 5 this cap holds the target step within 10 degrees either way.
float limitedDrag(float pixels) {
    return std::clamp(pixels, -2.0f, 2.0f);
}

} // namespace

void Rotate::update() {
    const float dt = engine().time().deltaTime();
    if (checkbutton)
        pointerMode(dt);
    else
        touchMode(dt);
    orbit();
}

void Rotate::pointerMode(float dt) {
    const auto* input = engine().system<InputSystem>();
    Camera* camera = Camera::current(engine());
    const std::optional<glm::vec2> mouse = input ? input->pointerPosition(0) : std::nullopt;
    if (mouse) {
        // The first held frame has no earlier position to compare with, so it counts as no
        // movement.
        const float moved = lastMouse_ ? mouse->x - lastMouse_->x : 0.0f;
        x = blend(x, limitedDrag(moved) * cameraRotateSpeed, 5.0f * dt);
        if (camera)
            camera->fieldOfView = kHeldFieldOfView;
    } else {
        // The drift settles at 5 * 0.01 = 0.05 degrees a frame with the default speed.
        x = blend(x, cameraRotateSpeed * 0.01f, 5.0f * dt);
        if (camera)
            camera->fieldOfView = kFieldOfView;
    }
    lastMouse_ = mouse;
}

void Rotate::touchMode(float dt) {
    const auto* input = engine().system<InputSystem>();
    Camera* camera = Camera::current(engine());
    if (input && input->pointers().size() == 1) {
        const auto& [id, at] = *input->pointers().begin();
        // Positions of different fingers cannot be compared, so a new finger is only recorded on
        // its first frame.
        const bool sameFinger = lastFinger_ && lastFingerId_ == id;
        if (sameFinger && at != *lastFinger_) {
            x = blend(x, limitedDrag(at.x - lastFinger_->x) * cameraRotateSpeed, 3.0f * dt);
            if (camera)
                camera->fieldOfView =
                    blend(std::clamp(camera->fieldOfView, kHeldFieldOfView, kFieldOfView), kFieldOfView, dt);
        }
        // A finger that rests keeps the step and the field of view as they are.
        lastFinger_ = at;
        lastFingerId_ = id;
        return;
    }
    x = blend(x, cameraRotateSpeed * 0.02f, 3.0f * dt);
    if (camera)
        camera->fieldOfView = blend(camera->fieldOfView, kFieldOfView, dt);
    lastFinger_.reset();
    lastFingerId_ = -1;
}

void Rotate::orbit() {
    if (!vehicleRoot)
        return;
    const glm::quat turn = glm::angleAxis(glm::radians(x), glm::vec3(0, 1, 0));
    const glm::vec3 pivot = vehicleRoot->position();
    SceneObject& self = gameObject();
    // The same turn moves the offset from the pivot and the orientation, so the distance and the
    // view of the vehicle are kept.
    self.setPosition(pivot + turn * (self.position() - pivot));
    self.setRotation(turn * self.rotation());
}

} // namespace skyramp
