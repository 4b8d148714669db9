// Bringing Bullet in line with the scene: which body each collider belongs to, the shapes and
// compounds built from the colliders, and the poses of objects moved by code.
#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/WorldImpl.h"

namespace skyramp {

using physics::BodyBinding;
using physics::ColliderBinding;
using physics::toBt;
using physics::toGlm;
using Placement = physics::ColliderBinding::Placement;

namespace {

// A Rigidbody without a Bullet body is skipped, so the search in resolveOwners goes on to the
// objects above it.
Rigidbody* boundBodyOn(const SceneObject& object) {
    for (auto& component : object.components())
        if (auto* body = dynamic_cast<Rigidbody*>(component.get()))
            if (body->bulletBody())
                return body;
    return nullptr;
}

int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

Mat4 localMatrix(const SceneObject& o) {
    return glm::translate(Mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
           glm::scale(Mat4(1.0f), o.localScale());
}

// The collider's frame relative to the body frame, from local transforms only, so it does not
// drift while the body moves.
btTransform relativeFrame(const Collider& collider, const Rigidbody& body) {
    // Climbs from the collider's object to just below the body's, putting each parent's matrix in
    // front. A collider on the body's own object runs no turns of the loop and keeps the identity.
    const SceneObject* bodyObject = &body.gameObject();
    Mat4 chain(1.0f);
    Quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    for (const SceneObject* o = &collider.gameObject(); o && o != bodyObject; o = o->parent()) {
        chain = localMatrix(*o) * chain;
        turn = o->localRotation() * turn;
    }
    // The body's scale is applied last, as the chain stops short of it. A child at (1, 0, 0) with
    // its collider centred, under a body of scale 2 with centre of mass (0, 0.5, 0), gives (1,
    // -0.5, 0) and then (2, -1, 0).
    const Vec3 scale = bodyObject->lossyScale();
    const Vec3 local = Vec3(chain * glm::vec4(collider.center(), 1.0f)) - body.centerOfMass();
    return physics::frame(scale * local, glm::normalize(turn));
}

// Below these for two seconds a dynamic body counts as at rest (m/s, rad/s): far below anything
// that moves on purpose, so in practice only bodies that have stopped altogether fall asleep.
constexpr float kRestSpeed = 0.05f;
constexpr float kRestSpin = 0.05f;

// The centre goes through the full matrix, so parent scales move it. The frame itself carries no
// scale; that is built into the shape by placeCollider.
btTransform soloWorldFrame(const Collider& collider) {
    const SceneObject& o = collider.gameObject();
    const Vec3 p = Vec3(o.localToWorld() * glm::vec4(collider.center(), 1.0f));
    return physics::frame(p, o.rotation());
}

} // namespace

PhysicsWorld::Impl::Impl() {
    world.setGravity(toBt(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes the boxes of active objects only, so code that moves an object must
    // call updateSingleAabb, as the two pose syncs do.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 10;
    // Push overlapping bodies apart without adding velocity, so landings do not bounce.
    world.getSolverInfo().m_splitImpulse = true;
    // Bullet's default leaves shallow overlaps to the velocity solver; zero sends every overlap
    // through the split impulse.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
}

PhysicsWorld::Impl::~Impl() {
    // Members are destroyed in reverse order, so the collider and body bindings would be gone
    // before contacts is.
    contacts.clear();
}

// The body's pose as Bullet wants it, with the origin at the centre of mass; writeBack does the
// reverse.
btTransform PhysicsWorld::Impl::bodyFrame(const BodyBinding& b) const {
    const SceneObject& o = b.body->gameObject();
    const Vec3 p = Vec3(o.localToWorld() * glm::vec4(b.body->centerOfMass(), 1.0f));
    return physics::frame(p, o.rotation());
}

// Gives each collider the nearest bound body at or above its object, then remakes the lists that
// depend on this. A collider with no such body stays static.
void PhysicsWorld::Impl::resolveOwners() {
    for (auto& c : colliders) {
        BodyBinding* owner = nullptr;
        for (const SceneObject* o = &c->collider->gameObject(); o && !owner; o = o->parent())
            if (Rigidbody* body = boundBodyOn(*o))
                owner = body->binding_;
        if (owner != c->owner) {
            // Must come before the owner changes: unplaceCollider takes the shape out of the
            // compound of the owner it still finds here.
            unplaceCollider(*c);
            c->owner = owner;
            c->needsBuild = true;
        }
    }
    writeOrder.clear();
    for (auto& b : bodies)
        b->owned.clear();
    for (auto& c : colliders)
        if (c->owner)
            c->owner->owned.push_back(c.get());
    for (auto& b : bodies) {
        b->depth = depthOf(b->body->gameObject());
        writeOrder.push_back(b.get());
    }
    // Parents must be written first in writeBack, or moving a parent would drag along a child
    // already placed. The stable sort keeps bodies of equal depth in their list order.
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyBinding* x, const BodyBinding* y) { return x->depth < y->depth; });
    structureDirty = false;
    carriedStale = true;
}

// Takes the collider out of Bullet but keeps its shape, so placeCollider can use it again when
// neither version nor scale changed.
void PhysicsWorld::Impl::unplaceCollider(ColliderBinding& c) {
    if (c.placement == Placement::Solo && c.solo) {
        // Bullet holds a bare pointer, so the object leaves the world before it is freed.
        world.removeCollisionObject(c.solo.get());
        c.solo.reset();
    } else if (c.placement == Placement::Compound && c.owner) {
        c.owner->compound->removeChildShape(c.shape.get());
        c.owner->shapeDirty = true;
    }
    c.placement = Placement::None;
    c.worldKnown = false;
    ++placementStamp;
    carriedStale = true;
}

// Expects an unplaced collider. It ends in one of three states: None without a usable shape,
// Compound for a solid part of a body, or Solo for static pieces and triggers.
void PhysicsWorld::Impl::placeCollider(ColliderBinding& c) {
    ++placementStamp;
    carriedStale = true;
    Collider& col = *c.collider;
    const Vec3 scale = col.gameObject().lossyScale();
    if (!c.shape || c.builtVersion != col.shapeVersion() || c.builtScale != scale) {
        c.shape = col.buildShape(scale);
        c.builtVersion = col.shapeVersion();
        c.builtScale = scale;
        if (c.shape)
            c.shape->setUserPointer(&c);
    }
    // Recorded even when no shape comes out, so sync does not try again until something changes.
    c.builtTrigger = col.isTrigger();
    c.needsBuild = false;
    if (!c.shape)
        return;
    if (c.owner) {
        c.relative = relativeFrame(col, *c.owner->body);
        // A moving body cannot use a triangle mesh as a solid part, so the collider stays unplaced
        // and the warning is given once per binding.
        if (col.concave() && !c.builtTrigger) {
            if (!c.warnedConcave && log)
                log->warning("Physics: the triangle mesh collider on '" + col.gameObject().name() +
                             "' belongs to a body and is not convex; it is ignored");
            c.warnedConcave = true;
            return;
        }
    }
    if (c.owner && !c.builtTrigger) {
        c.placement = Placement::Compound;
        // Only marked here; rebuildCompound later adds the shape, once for all colliders of the
        // body that changed.
        c.owner->shapeDirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    object->setUserPointer(&c.soloInfo);
    int flags = object->getCollisionFlags();
    if (c.builtTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A carried trigger is moved by code, which Bullet calls kinematic; a collider without a body
    // is static.
    flags |= c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    object->setFriction(0.6f);
    // Static pieces never need waking; a trigger carried by a body must notice static colliders.
    object->forceActivationState(c.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.lastWorld = c.owner ? c.owner->rb->getWorldTransform() * c.relative : soloWorldFrame(col);
    c.worldKnown = true;
    object->setWorldTransform(c.lastWorld);
    world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.solo = std::move(object);
    c.placement = Placement::Solo;
}

void PhysicsWorld::Impl::addBodyToWorld(BodyBinding& b) {
    if (b.inWorld)
        return;
    world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    ++placementStamp;
}

void PhysicsWorld::Impl::removeBodyFromWorld(BodyBinding& b) {
    if (!b.inWorld)
        return;
    world.removeRigidBody(b.rb.get());
    b.inWorld = false;
    ++placementStamp;
}

// Builds the compound afresh from the owned colliders placed as Compound. The body leaves the
// world meanwhile, which drops the pairs Bullet made for the old shape.
void PhysicsWorld::Impl::rebuildCompound(BodyBinding& b) {
    removeBodyFromWorld(b);
    auto compound = std::make_unique<btCompoundShape>(true, 4);
    for (ColliderBinding* c : b.owned)
        if (c->placement == Placement::Compound) {
            c->relative = relativeFrame(*c->collider, *b.body);
            compound->addChildShape(c->relative, c->shape.get());
        }
    // The body gets the new shape before the assignment below frees the old one.
    b.rb->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    b.shapeDirty = false;
    // Needs the new compound in place, as inertia and the sweep radius are worked out from it.
    applyBodySettings(b);
    addBodyToWorld(b);
}

// Catches colliders moved within their body, such as a child object shifted by code. Triggers only
// get their new frame stored here; syncSoloPose then moves them.
void PhysicsWorld::Impl::updateRelativeFrames(BodyBinding& b) {
    bool changed = false;
    for (ColliderBinding* c : b.owned) {
        if (c->placement == Placement::None)
            continue;
        btTransform rel = relativeFrame(*c->collider, *b.body);
        if (!physics::sameTransform(rel, c->relative)) {
            c->relative = rel;
            if (c->placement == Placement::Compound) {
                for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
                    if (b.compound->getChildShape(i) == c->shape.get())
                        b.compound->updateChildTransform(i, rel, false);
                changed = true;
            }
        }
    }
    if (changed) {
        ++placementStamp;
        b.compound->recalculateLocalAabb();
        // Moved children change the inertia and extents, so the settings derived from them are
        // made again.
        applyBodySettings(b);
    }
}

// Copies the Rigidbody's settings to Bullet. The compound must exist already, as it is read for
// inertia and extents.
void PhysicsWorld::Impl::applyBodySettings(BodyBinding& b) {
    Rigidbody& r = *b.body;
    btRigidBody& rb = *b.rb;
    const bool wasInWorld = b.inWorld;
    const bool kinematicChanged = rb.isKinematicObject() != r.isKinematic();
    // Bullet sorts bodies into moving and fixed when they are added, so a change of kind needs the
    // body taken out and put back.
    if (kinematicChanged)
        removeBodyFromWorld(b);

    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.isKinematic()) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // With no shapes the inertia stays zero, which Bullet reads as a body that torque cannot
        // turn.
        if (b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(r.mass(), inertia);
        rb.setMassProps(r.mass(), inertia);
    }
    // Written after setMassProps, which marks a body of zero mass static; these flags replace
    // that, leaving it kinematic only.
    rb.setCollisionFlags(flags);
    // Otherwise adding the body to the world would overwrite its own gravity with the world's.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(r.useGravity() && !r.isKinematic() ? toBt(gravity) : btVector3(0, 0, 0));
    // Drag is applied in beforeSubstep; Bullet's damping would slow the body a second time.
    rb.setDamping(0.0f, 0.0f);
    const auto c = r.constraints();
    using RC = RigidbodyConstraints;
    rb.setLinearFactor(btVector3(hasAny(c, RC::FreezePositionX) ? 0.0f : 1.0f,
                                 hasAny(c, RC::FreezePositionY) ? 0.0f : 1.0f,
                                 hasAny(c, RC::FreezePositionZ) ? 0.0f : 1.0f));
    // Only a full lock can be left to Bullet. Locks on one or two own axes are handled around each
    // sub-step in beforeSubstep and afterSubstep.
    const bool allRotation = (c & RC::FreezeRotation) == RC::FreezeRotation;
    rb.setAngularFactor(allRotation ? 0.0f : 1.0f);
    if (allRotation)
        rb.setAngularVelocity(btVector3(0, 0, 0));
    if (r.continuousCollisionDetection() && b.compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // The smallest half extent decides: halves of (1, 0.5, 2) give 0.5, so a move beyond 0.5
        // in one sub-step is swept with a sphere of radius 0.4.
        const float radius = std::max(0.01f, half.minAxis() == 0   ? half.x()
                                             : half.minAxis() == 1 ? half.y()
                                                                   : half.z());
        rb.setCcdMotionThreshold(radius);
        rb.setCcdSweptSphereRadius(radius * 0.8f);
    } else {
        // Zero switches Bullet's sweep off.
        rb.setCcdMotionThreshold(0.0f);
    }
    // Kinematic bodies are placed by code and must always be seen to move; the others wake now
    // and may come to rest.
    if (r.isKinematic() || !r.canSleep()) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, which the body may
        // have from being kinematic.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
    }
    rb.setSleepingThresholds(kRestSpeed, kRestSpin);
    rb.updateInertiaTensor();
    if (kinematicChanged) {
        // The body stops where it is; kinematic velocity comes only from code moving it.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        // Put back only if it was in before; rebuildCompound calls this with the body out and adds
        // it itself.
        if (wasInWorld)
            addBodyToWorld(b);
        // Makes the broadphase entries of the body's triggers anew, so the pair filter is asked
        // again now that the body is of the other kind.
        for (auto& col : colliders)
            if (col->owner == &b && col->solo)
                world.refreshBroadphaseProxy(col->solo.get());
    }
}

// Moves the Bullet body only when code moved the object since the last pose seen. Without the
// early return each sync would place bodies back on the scene's rounded pose and wake sleeping
// ones.
void PhysicsWorld::Impl::syncBodyPose(BodyBinding& b) {
    const SceneObject& o = b.body->gameObject();
    const Vec3 p = o.position();
    const Quat q = o.rotation();
    if (b.poseKnown && p == b.lastPosition && q == b.lastRotation)
        return;
    const btTransform t = bodyFrame(b);
    ++placementStamp;
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    b.rb->activate();
    if (b.inWorld)
        world.updateSingleAabb(b.rb.get());
    b.lastPosition = p;
    b.lastRotation = q;
    b.poseKnown = true;
}

// Places a collider's own Bullet object: carried triggers from their body's Bullet pose, static
// pieces from the scene.
void PhysicsWorld::Impl::syncSoloPose(ColliderBinding& c) {
    if (c.placement != Placement::Solo || !c.solo)
        return;
    if (!c.owner) {
        // Static pieces rarely move: their pose is worked out again only when their object's
        // world matrix or the collider's centre changed.
        const SceneObject& object = c.collider->gameObject();
        const bool sameCenter = c.collider->center() == c.madeFromCenter;
        if (c.worldKnown && sameCenter && object.poseStamp() == c.madeFromStamp)
            return;
        const Mat4& matrix = object.localToWorld();
        // Stored before the matrix check, so a new stamp with an unchanged matrix costs one
        // comparison and the next call returns early.
        c.madeFromStamp = object.poseStamp();
        if (c.worldKnown && sameCenter && matrix == c.madeFromMatrix)
            return;
        c.madeFromMatrix = matrix;
        c.madeFromCenter = c.collider->center();
    }
    const btTransform t =
        c.owner ? c.owner->rb->getWorldTransform() * c.relative : soloWorldFrame(*c.collider);
    if (c.worldKnown && physics::sameTransform(t, c.lastWorld))
        return;
    c.lastWorld = t;
    c.worldKnown = true;
    ++placementStamp;
    c.solo->setWorldTransform(t);
    world.updateSingleAabb(c.solo.get());
}

// The order matters: owners decide where a collider goes, placing it marks compounds for
// rebuilding, and carried triggers take their pose from bodies already placed. When nothing
// changed, this comes down to comparisons.
void PhysicsWorld::Impl::sync() {
    if (structureDirty)
        resolveOwners();
    for (auto& c : colliders) {
        const Collider& col = *c->collider;
        bool stale =
            c->needsBuild || c->builtTrigger != col.isTrigger() || c->builtVersion != col.shapeVersion();
        // The scale is looked at again only when the object's pose may have changed.
        const SceneObject& object = col.gameObject();
        if (!stale && object.poseStamp() != c->scaleStamp) {
            stale = c->builtScale != object.lossyScale();
            // Stored only when the scale matched. After a rebuild the next sync compares once more
            // and then stores it.
            if (!stale)
                c->scaleStamp = object.poseStamp();
        }
        if (stale) {
            // Unplacing first frees the old Bullet object, or takes the old shape out of the
            // compound, before placeCollider may replace that shape.
            unplaceCollider(*c);
            placeCollider(*c);
        }
    }
    for (auto& b : bodies) {
        // A rebuild works out the relative frames itself, so only an unchanged compound needs them
        // checked.
        if (b->shapeDirty)
            rebuildCompound(*b);
        else
            updateRelativeFrames(*b);
        syncBodyPose(*b);
    }
    for (auto& c : colliders)
        syncSoloPose(*c);
}

} // namespace skyramp
