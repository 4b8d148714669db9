#pragma once
#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <memory>
#include <vector>

#include "platform/vehicle/WheelCollider.h"

class btDiscreteDynamicsWorld;

namespace skyramp {
class CarController;
class PhysicsWorld;
class Rigidbody;
} // namespace skyramp

namespace skyramp::vehicle {

// Casts the suspension rays past the car's own body and past triggers, and remembers what each
// wheel stands on. A wheel's ray cast again along the same line while nothing in the world has
// moved (the cast after a step, from the pose the step's last cast saw) is answered from the
// last cast.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btDiscreteDynamicsWorld& world, const PhysicsWorld* physics, const Rigidbody& car)
        : world_(world), physics_(physics), car_(car) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    btRaycastVehicle* vehicle = nullptr;
    std::vector<Collider*> ground; // per wheel, from the latest cast
    std::vector<float> reach;      // per wheel: distance from the mount to the ground, m

private:
    struct LastCast {
        bool known = false;
        uint64_t stamp = 0; // the world's placement stamp then
        btVector3 from, to;
        void* object = nullptr; // what was hit, null for nothing
        btVector3 point{0, 0, 0}, normal{0, 0, 0};
        btScalar fraction = 0;
        Collider* ground = nullptr;
        float reach = -1.0f;
    };
    btDiscreteDynamicsWorld& world_;
    const PhysicsWorld* physics_;
    const Rigidbody& car_;
    std::vector<LastCast> last_; // per wheel
};

// Runs the car's controls and Bullet's vehicle once per sub-step, inside the simulation.
class DriveAction : public btActionInterface {
public:
    DriveAction(CarController& car, btRaycastVehicle& vehicle) : car_(car), vehicle_(vehicle) {}
    void updateAction(btCollisionWorld* world, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}

    WheelRaycaster* raycaster = nullptr;
    float bumpStiffness = 0.0f; // per kilogram of car, each wheel

private:
    // Bullet's spring stops at full compression; a loop or a hard landing pushes further, so a
    // stiff bump stop keeps the body off the road instead.
    void pushBumpStops(btScalar dt);
    CarController& car_;
    btRaycastVehicle& vehicle_;
};

// The Bullet side of one car.
struct CarPhysics {
    CarPhysics(CarController& car, btDiscreteDynamicsWorld& world, const PhysicsWorld* physics,
               Rigidbody& body, btRigidBody& chassis);
    ~CarPhysics();
    // Casts each wheel's ray again from the pose the step ended in.
    void recastWheels();

    btDiscreteDynamicsWorld& world;
    btRaycastVehicle::btVehicleTuning tuning;
    WheelRaycaster raycaster;
    btRaycastVehicle vehicle;
    DriveAction action;
};

} // namespace skyramp::vehicle
