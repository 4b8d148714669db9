/*
 * Runs one car's wheels and suspension inside the Bullet world. On each sub-step the world calls
 * the drive action, which applies the controls, lets Bullet's vehicle cast its wheel rays through
 * the raycaster, then adds bump stops from the distances those casts stored. After the step,
 * recastWheels repeats the casts from the final pose. Both paths share the per-wheel ground and
 * reach lists, which must be sized to the wheel count beforehand.
 */
#include "platform/vehicle/detail/CarPhysics.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/RayFilter.h"
#include "platform/vehicle/CarController.h"

namespace skyramp::vehicle {

namespace {
// Exact on purpose: a ray that moved at all must be cast anew. The unused fourth component is left
// out.
bool sameLine(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}
} // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    // The vehicle casts from each wheel's own hard point, so its address tells the wheel.
    int wheel = -1;
    for (int i = 0; vehicle && i < vehicle->getNumWheels(); ++i)
        if (&from == &vehicle->getWheelInfo(i).m_raycastInfo.m_hardPointWS)
            wheel = i;
    // A ray that matches no wheel, or a wheel beyond the lists, is still cast but neither recorded
    // nor remembered.
    const bool tracked = wheel >= 0 && size_t(wheel) < ground.size();
    if (tracked && last_.size() != ground.size())
        last_.assign(ground.size(), LastCast{});
    LastCast* last = tracked ? &last_[size_t(wheel)] : nullptr;
    const uint64_t stamp = physics_ ? physics_->placementStamp() : 0;
    // Reuse needs the same line and an unchanged placement stamp; without a physics world there is
    // no stamp to trust, so every ray is cast.
    if (last && physics_ && last->known && last->stamp == stamp && sameLine(last->from, from) &&
        sameLine(last->to, to)) {
        ground[size_t(wheel)] = last->ground;
        reach[size_t(wheel)] = last->reach;
        if (!last->object)
            return nullptr;
        result.m_hitPointInWorld = last->point;
        result.m_hitNormalInWorld = last->normal;
        result.m_distFraction = last->fraction;
        return last->object;
    }

    physics::ClosestHit hit(from, to, QueryTriggers::Ignore, &car_);
    world_.rayTest(from, to, hit);
    physics::ColliderBinding* hitCollider = hit.hitCollider();
    if (tracked) {
        ground[size_t(wheel)] = hitCollider ? hitCollider->collider : nullptr;
        // Metres along the ray: a hit at fraction 0.8 of a 0.65 m ray gives 0.52. A miss gives -1,
        // which pushBumpStops skips.
        reach[size_t(wheel)] = hit.hasHit() ? hit.m_closestHitFraction * (to - from).length() : -1.0f;
    }
    void* object = hit.hasHit() ? const_cast<btCollisionObject*>(hit.m_collisionObject) : nullptr;
    if (object) {
        result.m_hitPointInWorld = hit.m_hitPointWorld;
        result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
        result.m_distFraction = hit.m_closestHitFraction;
    }
    // Misses are remembered too, with a null object, so a wheel in the air also saves its second
    // cast.
    if (last) {
        *last = LastCast{};
        last->known = true;
        last->stamp = stamp;
        last->from = from;
        last->to = to;
        last->object = object;
        if (object) {
            last->point = result.m_hitPointInWorld;
            last->normal = result.m_hitNormalInWorld;
            last->fraction = result.m_distFraction;
        }
        last->ground = ground[size_t(wheel)];
        last->reach = reach[size_t(wheel)];
    }
    return object;
}

void DriveAction::updateAction(btCollisionWorld*, btScalar dt) {
    if (vehicle_.getRigidBody()->isKinematicObject())
        return; // frozen: nothing to drive, and Bullet's vehicle needs a finite mass
    // The order matters: updateVehicle uses the controls just set and refreshes reach, which
    // pushBumpStops then reads.
    car_.applyControls(dt);
    vehicle_.updateVehicle(dt);
    pushBumpStops(dt);
}

void DriveAction::pushBumpStops(btScalar dt) {
    btRigidBody& chassis = *vehicle_.getRigidBody();
    const btScalar quarterMass = btScalar(0.25) / chassis.getInvMass();
    // Critical damping for a stiffness given per kilogram, so the stop settles without bouncing.
    const btScalar damping = 2 * btSqrt(bumpStiffness);
    for (int i = 0; i < vehicle_.getNumWheels(); ++i) {
        const btWheelInfo& wheel = vehicle_.getWheelInfo(i);
        const float reach = raycaster ? raycaster->reach[size_t(i)] : -1.0f;
        if (!wheel.m_raycastInfo.m_isInContact || reach < 0.0f)
            continue;
        // The stop starts a third of the travel before full compression.
        const btScalar travel = wheel.m_maxSuspensionTravelCm * btScalar(0.01);
        // With rest length 0.3 and travel 0.25 the stop begins at 0.133 m. A reach of 0.45 with a
        // 0.35 wheel leaves 0.10 m, so over is 0.033.
        const btScalar shortest = wheel.getSuspensionRestLength() - travel * btScalar(2.0 / 3.0);
        const btScalar over = shortest - (reach - wheel.m_wheelsRadius);
        if (over <= 0)
            continue;
        const btVector3& normal = wheel.m_raycastInfo.m_contactNormalWS;
        const btVector3 at = wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
        // Positive while the body nears the ground. Rebound counts as zero below, so damping never
        // pulls the car down.
        const btScalar closing = -chassis.getVelocityInLocalPoint(at).dot(normal);
        const btScalar push = quarterMass * (bumpStiffness * over + damping * std::max(btScalar(0), closing));
        chassis.applyImpulse(normal * (push * dt), at);
    }
}

CarPhysics::CarPhysics(CarController& car, btDiscreteDynamicsWorld& world, const PhysicsWorld* physics,
                       Rigidbody& body, btRigidBody& chassis)
    : world(world), raycaster(world, physics, body), vehicle(tuning, &chassis, &raycaster),
      action(car, vehicle) {
    raycaster.vehicle = &vehicle;
    action.raycaster = &raycaster;
    vehicle.setCoordinateSystem(0, 1, 2); // +X right, +Y up, +Z forward
    // Only the action is registered, since it steps the vehicle itself. The world keeps its
    // address, so this object must stay in place.
    world.addAction(&action);
}

CarPhysics::~CarPhysics() {
    // Must happen while the world still exists, before the action is destroyed.
    world.removeAction(&action);
}

void CarPhysics::recastWheels() {
    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
        btWheelInfo& wheel = vehicle.getWheelInfo(i);
        // Moves the ray's start to the body's actual pose, not the interpolated one; the second
        // call below places the wheel at its new suspension length.
        vehicle.updateWheelTransform(i, false);
        vehicle.rayCast(wheel);
        // Placing the wheel clears the contact flag the cast has just set.
        const bool contact = wheel.m_raycastInfo.m_isInContact;
        vehicle.updateWheelTransform(i, false);
        wheel.m_raycastInfo.m_isInContact = contact;
    }
}

} // namespace skyramp::vehicle
