/*
 * Works out the slide in the body's axes and pushes against it along the vehicle's.
 */
#include "vehicle/GripForces.h"

#include <cmath>

#include "platform/physics/Rigidbody.h"

namespace skyramp {

void addGripForces(Rigidbody& body, const SceneObject& vehicle, float tireGrip, float downforce, float step,
                   float& xVel, float& zVel) {
    Vec3 local = body.inverseTransformDirection(body.velocity());
    xVel = local.x;
    zVel = local.z;
    // Sliding right at 2 with grip 1 gives -280 times the step, a push left.
    body.addForce(vehicle.right() * xVel * (tireGrip * -140.0f) * step);
    body.addForce(vehicle.up() * (-std::abs(zVel) * downforce) * step);
}

} // namespace skyramp
