#include "vehicle/HandleTyreGrip.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/GripForces.h"

namespace skyramp {

void HandleTyreGrip::fixedUpdate() {
    if (auto* body = gameObject().getComponent<Rigidbody>())
        addGripForces(*body, gameObject(), tireGrip, downforce, engine().time().fixedDeltaTime(), xVel, zVel);
}

void HandleTyreGrip::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Finish"))
        return;
    if (CarCamera)
        CarCamera->clearTarget();
    if (auto* car = gameObject().getComponent<CarController>()) {
        car->drifting = true;
        car->throttle = 0.0f;
        car->handbrake = 1.0f;
        car->brake = 0.0f;
        car->steering = -1.0f;
        car->cutGas = false;
    }
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->setDrag(2.5f);
        body->setAngularDrag(6.0f);
    }
}

} // namespace skyramp
