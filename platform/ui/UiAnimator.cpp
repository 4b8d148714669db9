/*
 * Computes a motion from the time since enabling and writes it into the object's UiRect::motion,
 * one channel per motion kind. Each frame overwrites the channel from elapsed time instead of
 * adding to it, so errors do not build up. UiMotionFollow copies a leader's result in lateUpdate.
 */
#include "platform/ui/UiAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"

namespace skyramp {

namespace {
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

bool UiAnimator::finished() const {
    bool oneShot = motion == Motion::FadeIn || motion == Motion::SlideIn;
    return oneShot && elapsed_ >= period;
}

void UiAnimator::onEnable() {
    // Applying at once puts a fade or slide at its starting state before the first update.
    elapsed_ = 0.0f;
    apply();
}

void UiAnimator::onDisable() {
    if (auto* rect = gameObject().getComponent<UiRect>())
        rect->motion = UiRect::Motion{};
}

void UiAnimator::update() {
    const Time& time = engine().time();
    elapsed_ += unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    apply();
}

void UiAnimator::apply() {
    auto* rect = gameObject().getComponent<UiRect>();
    if (!rect)
        return;
    // Guards the divisions below against a zero or negative period.
    float p = period > 0.0f ? period : 1.0f;
    float phase = std::fmod(elapsed_, p) / p;
    float wave = 0.5f - 0.5f * std::cos(phase * 2.0f * std::numbers::pi_v<float>); // 0 → 1 → 0
    float swing = std::sin(phase * 2.0f * std::numbers::pi_v<float>);              // 0 → 1 → -1 → 0
    UiRect::Motion& m = rect->motion;
    switch (motion) {
    case Motion::Pulse:
        m.scale = 1.0f + amount * wave;
        break;
    case Motion::Blink:
        m.alpha = 1.0f - amount * wave;
        break;
    case Motion::FadeIn:
        // Uses elapsed time, not the wrapped phase, so the fade stays at 1 once the period has
        // passed.
        m.alpha = smooth(elapsed_ / p);
        break;
    case Motion::SlideIn:
        m.offset = from * (1.0f - smooth(elapsed_ / p));
        break;
    case Motion::Spin:
        m.rotation = std::fmod(amount * elapsed_, 360.0f);
        break;
    case Motion::Swing:
        m.rotation = amount * swing;
        break;
    case Motion::Bob:
        // Y points down, so the negative offset lifts the object.
        m.offset.y = -amount * wave;
        break;
    }
}

void UiMotionFollow::lateUpdate() {
    auto* rect = gameObject().getComponent<UiRect>();
    if (!rect || !leader)
        return;
    rect->motion.scale = leader->motion.scale;
    rect->motion.offset = leader->motion.offset;
}

void UiMotionFollow::onDisable() {
    if (auto* rect = gameObject().getComponent<UiRect>()) {
        // Resets just the two channels this component writes, leaving alpha and rotation alone.
        rect->motion.scale = 1.0f;
        rect->motion.offset = glm::vec2(0.0f);
    }
}

} // namespace skyramp
