#include "vehicle/disableRagdoll.h"

#include "core/DrivingRun.h"
#include "core/Tags.h"
#include "platform/animation/ObjectAnimator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skyramp {

void disableRagdoll::start() {
    if (auto* body = gameObject().getComponent<Rigidbody>())
        body->setUseGravity(false);
}

void disableRagdoll::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.compareTag(tags::Player))
        return;
    if (!collision.rigidbody || collision.rigidbody->speed() <= 0.0f)
        return;
    if (knockedOver_)
        return; // thrown ahead of the car, it may be caught again: it scores once
    DrivingRun* run = DrivingRun::current;
    if (!run)
        return;
    if (AudioSource* hit = run->feedback().HeroHitSound)
        hit->playAt(gameObject().position());
    knockedOver_ = true;
    run->award(kHitPoints);
    DisableRagdoll(true);
    if (auto* animator = gameObject().getComponent<ObjectAnimator>())
        animator->setEnabled(false);
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->setCollidesWithStatic(true); // thrown, it slides on the road and hits the rails
        body->addForce(-gameObject().forward() * kKnockBack, ForceMode::Impulse);
        // The limp bones fly with the body rather than dropping where it stood.
        if (playerRoot)
            for (Rigidbody* bone : playerRoot->getComponentsInChildren<Rigidbody>())
                bone->setVelocity(body->velocity());
    }
    invoke(
        "SetOffCharacter", [this] { SetOffCharacter(); }, kHideDelay);
}

void disableRagdoll::DisableRagdoll(bool active) {
    if (!playerRoot)
        return;
    for (Rigidbody* body : playerRoot->getComponentsInChildren<Rigidbody>())
        body->setKinematic(!active);
    for (Collider* collider : playerRoot->getComponentsInChildren<Collider>())
        collider->setEnabled(active);
}

// Hides the object without destroying it.
void disableRagdoll::SetOffCharacter() {
    gameObject().hide();
}

} // namespace skyramp
