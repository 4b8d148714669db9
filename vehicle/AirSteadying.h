#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class Rigidbody;
class WheelCollider;

// What the two air-steadying components of a vehicle share (CarRotationSet and rotationset):
// every physics step it decides from the four wheels' ground contact whether the vehicle is
// airborne, locks or frees the body's rotation, changes its angular drag, optionally levels its
// pitch and rolls it, and switches the grip state; then, while the grip state is on, it adds the
// sideways grip force and the press-down force. Both run on the step, not the frame, so a jump
// flies the same at any frame rate: the counters count steps (fractions of steps in slow motion).
class AirSteadying : public Component {
public:
    WheelCollider* FrontLeftWheelCollider = nullptr;
    WheelCollider* FrontRightWheelCollider = nullptr;
    WheelCollider* RearLeftWheelCollider = nullptr;
    WheelCollider* RearRightWheelCollider = nullptr;
    float xVel = 0.0f;
    float zVel = 0.0f;
    float tireGrip = 1000.0f;
    float downforce = 55000.0f;
    bool gripdown = false;
    Rigidbody* rigid = nullptr;
    float timer = 0.0f;
    float torque = 0.0f;
    bool x = false;
    float inairtime = 0.0f;
    bool freez = false;

    // Toggles the levelling mode.
    void freecall() { freez = !freez; }
    bool grounded() const;

protected:
    struct Steadying {
        bool pushOnRelease; // twice the weight downwards when the locks are released at exactly 1
        bool levelling;     // pitch levelling while freez is on
        bool rollTorque;    // the roll torque every airborne frame
    };
    // Fetches the body and the wheel colliders of the vehicle (the object this sits on).
    void takeVehicleParts();
    // Once per physics step, before the grip forces.
    void steady(const Steadying& how);
    // Once per physics step.
    void applyGripForces();
};

} // namespace skyramp
