#pragma once
#include "platform/engine/SceneObject.h"

namespace skyramp {

class Rigidbody;

// The grip forces every grip rule uses, once per physics step: a sideways force against
// sliding and a press-down force in proportion to forward speed, in the vehicle's own axes.
// Writes the vehicle's sideways and forward speed into xVel and zVel.
void addGripForces(Rigidbody& body, const SceneObject& vehicle, float tireGrip, float downforce, float step,
                   float& xVel, float& zVel);

} // namespace skyramp
