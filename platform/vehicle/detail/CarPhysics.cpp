/*
 * Runs one car on Bullet's raycast vehicle, as an action the physics world calls. Each call
 * applies the controls, then updates the vehicle, whose suspension rays go through WheelRaycaster,
 * then adds bump-stop impulses. The order matters: the stops use the contact data and the
 * per-wheel reach that those casts have just written.
 */
#include "platform/vehicle/detail/CarPhysics.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/RayFilter.h"
#include "platform/vehicle/CarController.h"

namespace skyramp::vehicle {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    physics::ClosestHit hit(from, to, QueryTriggers::Ignore, &car_);
    world_.rayTest(from, to, hit);
    // The vehicle casts from each wheel's own hard point, so its address tells the wheel.
    int wheel = -1;
    for (int i = 0; vehicle && i < vehicle->getNumWheels(); ++i)
        if (&from == &vehicle->getWheelInfo(i).m_raycastInfo.m_hardPointWS)
            wheel = i;
    physics::ColliderBinding* ground = hit.hitCollider();
    // A cast whose start is not a wheel's hard point leaves the index at -1 and records nothing.
    // The size of ground guards reach too, so both need one entry per wheel.
    if (wheel >= 0 && size_t(wheel) < this->ground.size()) {
        this->ground[size_t(wheel)] = ground ? ground->collider : nullptr;
        reach[size_t(wheel)] = hit.hasHit() ? hit.m_closestHitFraction * (to - from).length() : -1.0f;
    }
    if (!hit.hasHit())
        return nullptr;
    result.m_hitPointInWorld = hit.m_hitPointWorld;
    result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
    result.m_distFraction = hit.m_closestHitFraction;
    return const_cast<btCollisionObject*>(hit.m_collisionObject);
}

void DriveAction::updateAction(btCollisionWorld*, btScalar dt) {
    if (vehicle_.getRigidBody()->isKinematicObject())
        return; // frozen: nothing to drive, and Bullet's vehicle needs a finite mass
    car_.applyControls(dt);
    vehicle_.updateVehicle(dt);
    pushBumpStops(dt);
}

void DriveAction::pushBumpStops(btScalar dt) {
    btRigidBody& chassis = *vehicle_.getRigidBody();
    // Dividing by the inverse mass relies on updateAction having skipped a kinematic chassis. A
    // 1200 kg car gives 300 kg per wheel.
    const btScalar quarterMass = btScalar(0.25) / chassis.getInvMass();
    // Critical damping for a spring of this stiffness per kilogram.
    const btScalar damping = 2 * btSqrt(bumpStiffness);
    for (int i = 0; i < vehicle_.getNumWheels(); ++i) {
        const btWheelInfo& wheel = vehicle_.getWheelInfo(i);
        const float reach = raycaster ? raycaster->reach[size_t(i)] : -1.0f;
        if (!wheel.m_raycastInfo.m_isInContact || reach < 0.0f)
            continue;
        // The stop starts a third of the travel before full compression.
        const btScalar travel = wheel.m_maxSuspensionTravelCm * btScalar(0.01);
        // With rest length 0.3, travel 0.25 and wheel radius 0.35, shortest is about 0.133; a
        // reach of 0.45 leaves 0.10 m of suspension, so the stop is pressed in by about 0.033.
        const btScalar shortest = wheel.getSuspensionRestLength() - travel * btScalar(2.0 / 3.0);
        const btScalar over = shortest - (reach - wheel.m_wheelsRadius);
        if (over <= 0)
            continue;
        const btVector3& normal = wheel.m_raycastInfo.m_contactNormalWS;
        const btVector3 at = wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
        const btScalar closing = -chassis.getVelocityInLocalPoint(at).dot(normal);
        // The clamp lets damping resist only motion towards the ground, so a rebounding car isn't
        // pulled back.
        const btScalar push = quarterMass * (bumpStiffness * over + damping * std::max(btScalar(0), closing));
        chassis.applyImpulse(normal * (push * dt), at);
    }
}

CarPhysics::CarPhysics(CarController& car, btDiscreteDynamicsWorld& world, Rigidbody& body,
                       btRigidBody& chassis)
    : world(world), raycaster(world, body), vehicle(tuning, &chassis, &raycaster), action(car, vehicle) {
    raycaster.vehicle = &vehicle;
    action.raycaster = &raycaster;
    vehicle.setCoordinateSystem(0, 1, 2); // +X right, +Y up, +Z forward
    // The world keeps the address of action, so this object must stay where it is until the
    // destructor removes it.
    world.addAction(&action);
}

CarPhysics::~CarPhysics() {
    world.removeAction(&action);
}

void CarPhysics::recastWheels() {
    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
        btWheelInfo& wheel = vehicle.getWheelInfo(i);
        vehicle.updateWheelTransform(i, false);
        vehicle.rayCast(wheel);
        // Placing the wheel clears the contact flag the cast has just set.
        const bool contact = wheel.m_raycastInfo.m_isInContact;
        // Places the wheel again, now with the suspension length found by the new cast.
        vehicle.updateWheelTransform(i, false);
        wheel.m_raycastInfo.m_isInContact = contact;
    }
}

} // namespace skyramp::vehicle
