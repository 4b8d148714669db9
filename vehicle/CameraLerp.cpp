/*
 * Moves a camera rig in two independent modes: circling a target, or easing a second camera
 * towards the chosen stunt point while it looks at the rig.
 */
#include "vehicle/CameraLerp.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/Engine.h"

namespace skyramp {

void CameraLerp::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void CameraLerp::lateUpdate() {
    const float dt = engine().time().deltaTime();
    SceneObject& self = gameObject();
    if (startchecker && target) {
        // Orbit about the world up axis through the target, turning the rig with it.
        Quat turn = glm::angleAxis(glm::radians(kOrbitDegreesPerSecond * dt), Vec3(0, 1, 0));
        Vec3 pivot = target->position();
        // The same turn for position and rotation keeps the target at one place in the rig's view.
        self.setPosition(pivot + turn * (self.position() - pivot));
        self.setRotation(turn * self.rotation());
    }
    if (!checker || !Player_Car_Camera)
        return;
    // Comes before the glide because lookAt below aims at the rig's position.
    if (follow)
        self.setPosition(follow->position());
    SceneObject* points[] = {stunt_point_One, Stunt_Point_Two, Stunt_Point_Three};
    if (switcher < 0 || switcher > 2 || !points[switcher])
        return;
    SceneObject* point = points[switcher];
    // Capped at 1 so a long frame cannot overshoot the point; at Speed 2 a 0.02 s frame covers 4%
    // of the gap.
    float f = std::min(1.0f, Speed * dt);
    Player_Car_Camera->setPosition(glm::mix(Player_Car_Camera->position(), point->position(), f));
    Quat from = Player_Car_Camera->rotation(), to = point->rotation();
    if (glm::dot(from, to) < 0.0f)
        to = -to; // blend the short way round
    Player_Car_Camera->setRotation(glm::normalize(glm::lerp(from, to, f)));
    Player_Car_Camera->lookAt(self.position());
}

} // namespace skyramp
