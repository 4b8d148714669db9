/*
 * Overwrites the car's driving inputs and the body's damping; either pointer may be null, and the
 * other half still takes effect.
 */
#include "vehicle/FinishSkid.h"

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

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

} // namespace skyramp
