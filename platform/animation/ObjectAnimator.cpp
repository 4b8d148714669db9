/*
 * Keeps a play time and copies the clip's pose at that time to the object.
 */
#include "platform/animation/ObjectAnimator.h"

#include "platform/engine/Engine.h"

namespace skyramp {

void ObjectAnimator::setController(std::shared_ptr<const AnimationClip> clip) {
    clip_ = std::move(clip);
    time_ = 0.0f;
    // Posing at once keeps the old pose from lasting until the next update.
    applyPose();
}

void ObjectAnimator::update() {
    if (!clip_)
        return;
    // Grows past the clip's end; sample() clamps or wraps it.
    time_ += engine().time().deltaTime();
    applyPose();
}

void ObjectAnimator::applyPose() {
    if (!clip_ || clip_->keys.empty())
        return;
    AnimationClip::Key k = clip_->sample(time_);
    gameObject().setLocalPosition(k.position);
    gameObject().setLocalEulerAngles(k.euler);
}

} // namespace skyramp
