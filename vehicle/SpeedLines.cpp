/*
 * Fades the speed streaks on the camera in and out with the player's car. Each frame lateUpdate()
 * takes a goal from target(), which weighs the run's state, the active camera, the car's speed and
 * the nitro flag, and eases the effect towards it. The strength is kept only in the effect and
 * read back through shown(), so each frame's easing starts from the value last set.
 */
#include "vehicle/SpeedLines.h"

#include <algorithm>
#include <cmath>

#include "core/DrivingRun.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpeedLinesEffect.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/nos.h"

namespace skyramp {

namespace {
constexpr glm::vec3 kPlainColor{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kNitroColor{0.7f, 0.85f, 1.0f}; // nitro blue, lightened to read as light
constexpr float kFollowSeconds = 0.25f;

// Smoothstep between two speeds, flat at both ends so the lines neither pop in nor stop abruptly.
// At 100 km/h without nitro t is (100 - 70) / 60 = 0.5, the ramp gives 0.5 and target() returns
// 0.35; with nitro t is 60 / 90 and the result is about 0.74. `from` and `full` must differ, or
// this divides by zero.
float ramp(float from, float full, float x) {
    const float t = std::clamp((x - from) / (full - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool boosting() {
    return nos::inst && nos::inst->NOS;
}
} // namespace

void SpeedLines::awake() {
    effect_ = gameObject().getComponent<SpeedLinesEffect>();
    if (!effect_)
        effect_ = gameObject().addComponent<SpeedLinesEffect>();
}

float SpeedLines::target() const {
    const DrivingRun* run = DrivingRun::current;
    if (!run || !run->player() || engine().time().timeScale() <= 0.0f || run->runEnding() || run->runEnded())
        return 0.0f;
    // Only through the driving camera following the car, not while a loop's camera or a stunt
    // view looks on.
    const auto* camera = gameObject().getComponent<Camera>();
    const auto* follow = gameObject().getComponent<FollowCamera>();
    // Either component can veto the lines, but a missing one does not.
    if ((camera && !camera->enabled()) || (follow && !follow->followBehaviour))
        return 0.0f;
    const auto* car = run->player()->getComponent<CarController>();
    if (!car)
        return 0.0f;
    // The magnitude is used, so a negative speed counts like a positive one.
    const float kmh = std::fabs(car->currentSpeed);
    if (boosting())
        return ramp(kNitroFromKmh, kFullKmh, kmh);
    return kPlainStrength * ramp(kFromKmh, kFullKmh, kmh);
}

float SpeedLines::shown() const {
    return effect_ ? effect_->intensity() : 0.0f;
}

void SpeedLines::lateUpdate() {
    if (!effect_)
        return;
    const float goal = target();
    // Unscaled time keeps the fade equally quick in a stunt's slow motion. The exponential step
    // makes it independent of frame rate: about 63% of the gap closes every kFollowSeconds.
    const float dt = engine().time().unscaledDeltaTime();
    // Paused: gone at once; otherwise they ease in and out with the speed.
    float now = goal <= 0.0f && engine().time().timeScale() <= 0.0f
                    ? 0.0f
                    : shown() + (goal - shown()) * (1.0f - std::exp(-dt / kFollowSeconds));
    // The easing only approaches zero, so the faint remainder is cut off here.
    if (now < 0.01f && goal <= 0.0f)
        now = 0.0f;
    effect_->set(now, boosting() ? kNitroColor : kPlainColor);
}

} // namespace skyramp
