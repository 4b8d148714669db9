/*
 * Applies the grip forces to the car's body each physics step and, on entering a Finish trigger,
 * releases the camera before settling the skid.
 */
#include "vehicle/HandleTyreGrip.h"

#include "core/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/FinishSkid.h"
#include "vehicle/GripForces.h"

namespace skyramp {

void HandleTyreGrip::fixedUpdate() {
    // xVel and zVel are outputs, overwritten with the current speeds on each step.
    if (auto* body = gameObject().getComponent<Rigidbody>())
        addGripForces(*body, gameObject(), tireGrip, downforce, engine().time().fixedDeltaTime(), xVel, zVel);
}

void HandleTyreGrip::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Finish))
        return;
    if (CarCamera)
        CarCamera->clearTarget();
    settleFinishSkid(gameObject());
}

} // namespace skyramp
