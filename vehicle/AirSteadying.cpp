/*
 * Decides on each physics step whether a vehicle is on the ground or in the air, and sets its
 * rotation locks, angular drag and grip to suit. takeVehicleParts has to run first, because
 * without a body the other two steps return at once. steady then sets gripdown from the wheel
 * contacts, and applyGripForces reads it, so the forces follow the state of the same step.
 */
#include "vehicle/AirSteadying.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheelCollider.h"
#include "vehicle/GripForces.h"

namespace skyramp {

void AirSteadying::takeVehicleParts() {
    rigid = gameObject().getComponent<Rigidbody>();
    // If two wheels share a position, the later one replaces the earlier.
    for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>(true)) {
        switch (w->position) {
        case WheelPosition::FrontLeft:
            FrontLeftWheelCollider = w;
            break;
        case WheelPosition::FrontRight:
            FrontRightWheelCollider = w;
            break;
        case WheelPosition::RearLeft:
            RearLeftWheelCollider = w;
            break;
        case WheelPosition::RearRight:
            RearRightWheelCollider = w;
            break;
        }
    }
}

bool AirSteadying::grounded() const {
    // Rear wheels first; the test stops at the first wheel on the ground.
    for (WheelCollider* w :
         {RearLeftWheelCollider, RearRightWheelCollider, FrontLeftWheelCollider, FrontRightWheelCollider})
        if (w && w->isGrounded())
            return true;
    // Also the answer when no wheels were found, so such a vehicle counts as airborne.
    return false;
}

void AirSteadying::steady(const Steadying& how) {
    if (!rigid)
        return;
    Engine& e = engine();
    const float scale = e.time().timeScale();
    if (grounded()) {
        inairtime = 0.0f;
        rigid->setAngularDrag(0.05f);
        rigid->setConstraints(RigidbodyConstraints::None);
        x = false;
        timer += scale;
        // At normal speed grip returns on the second grounded step in a row, when timer reaches 2.
        // Past 100 it simply stays on, as only an airborne step clears it.
        if (timer > 1.0f && timer < 100.0f)
            gripdown = true;
        return;
    }
    // Airborne. The counters count steps at normal speed, fractions of steps in slow motion.
    inairtime += scale;
    rigid->setAngularDrag(2.5f);
    gripdown = false;
    if (!freez) {
        if (inairtime <= 1.0f) {
            rigid->setConstraints(RigidbodyConstraints::FreezeRotation);
            // At time scale 1 the first airborne step brings the counter to exactly 1, so the lock
            // just set is lifted in the same call. At 0.5 the first step holds the lock and the
            // second lifts it.
            if (inairtime >= 1.0f) {
                rigid->setConstraints(RigidbodyConstraints::None);
                if (how.pushOnRelease)
                    if (PhysicsWorld* world = PhysicsWorld::of(e))
                        rigid->addForce(world->gravity() * rigid->mass() * 2.0f);
            }
        }
    } else if (how.levelling && !x) {
        const float pitch = gameObject().eulerAngles().x; // 0 to 360
        const float dt = e.time().fixedDeltaTime();
        // Once within two degrees above level, pitch is locked and x stops further levelling until
        // a wheel touches the ground.
        if (pitch > -2.0f && pitch < 2.0f) {
            rigid->setConstraints(RigidbodyConstraints::FreezeRotationX);
            x = true;
        } else if (pitch > 0.0f && pitch < 180.0f) {
            rigid->addTorque(Vec3(-torque * dt, 0.0f, 0.0f));
            e.log().info("rotation set x 1");
        } else {
            // Reached from 180 up: a pitch of 350 is turned upwards towards 360, while 10 is
            // turned down towards 0.
            rigid->addTorque(Vec3(torque * dt, 0.0f, 0.0f));
            e.log().info("rotation set x 2");
        }
    }
    // The roll torque was tuned as one push a 60 Hz frame; a step gives it for its own length.
    if (how.rollTorque)
        rigid->addTorque(gameObject().forward() * torque * 1000.0f * e.time().fixedDeltaTime() * 60.0f);
    timer = 0.0f;
}

void AirSteadying::applyGripForces() {
    if (!gripdown || !rigid)
        return;
    addGripForces(*rigid, gameObject(), tireGrip, downforce, engine().time().fixedDeltaTime(), xVel, zVel);
}

} // namespace skyramp
