#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;

// A pedestrian beside the track. It stands (gravity off, leaving the road alone until the car is
// near, ragdoll bones kinematic with their colliders off, standing animation on) until the moving player car
// hits it; then it scores 200 (once), goes limp, is thrown backwards and disappears six seconds later.
class disableRagdoll : public Component {
public:
    // The skeleton root: the bodies and colliders on it and its active descendants are the ragdoll.
    SceneObject* playerRoot = nullptr;

    static constexpr int kHitPoints = 200;
    static constexpr float kKnockBack = 500.0f; // impulse, newton-seconds
    static constexpr float kHideDelay = 6.0f;   // seconds of scaled time

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

    // Switches the ragdoll on (bones dynamic, colliders on) or off.
    void DisableRagdoll(bool active);
    void SetOffCharacter();
    // Whether the car has knocked this pedestrian over (the open map's clean-run challenge).
    bool knockedOver() const { return knockedOver_; }

private:
    bool knockedOver_ = false;
};

} // namespace skyramp
