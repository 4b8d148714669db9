/*
 * Writes the finish skid onto the car's controller and body in layers, where the last writer of a
 * field wins, so the call order in settleFinishSkid decides the outcome.
 */
#include "vehicle/FinishSkid.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/HandleTyreGrip.h"
#include "vehicle/player_Car.h"

namespace skyramp {

void skidAtFinish(CarController* car, Rigidbody* body) {
    if (car) {
        car->drifting = true;
        car->throttle = 0.0f;
        car->handbrake = 1.0f;
        car->brake = 0.0f;
        car->steering = -1.0f;
        car->cutGas = false;
    }
    if (body) {
        body->setDrag(2.5f);
        body->setAngularDrag(6.0f);
    }
}

void settleFinishSkid(SceneObject& car) {
    auto* controller = car.getComponent<CarController>();
    auto* body = car.getComponent<Rigidbody>();
    skidAtFinish(controller, body);
    if (auto* rule = car.getComponent<player_Car>(); rule && rule->isActiveAndEnabled())
        rule->finishRuleSkid();
    // Repeated because finishRuleSkid() may have overwritten fields of the first pass; with the
    // grip absent or inactive, the rule's values stand.
    if (auto* grip = car.getComponent<HandleTyreGrip>(); grip && grip->isActiveAndEnabled())
        skidAtFinish(controller, body);
}

} // namespace skyramp
