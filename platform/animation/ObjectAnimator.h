#pragma once
#include <memory>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"

namespace skyramp {

// Plays an animation clip on its object (the object's local pose follows the clip). Giving it
// a controller starts that clip from the beginning; no controller leaves the object where it
// is. It advances with scaled time, so it holds still while the game is paused.
class ObjectAnimator : public Component {
public:
    void setController(std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<const AnimationClip>& controller() const { return clip_; }
    float playTime() const { return time_; }
    void update() override;

private:
    void applyPose();
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
};

} // namespace skyramp
