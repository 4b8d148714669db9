#include "platform/engine/Time.h"
#include <algorithm>

namespace skyramp {

namespace {
// Tolerance for float frame times that should add up to a whole fixed step (3 x 1/90 etc.).
constexpr double kStepEpsilon = 1e-7;
// Never run more fixed steps in one frame than a maximum-length frame needs (no spiral of death).
int maxStepsPerFrame(float maxDelta, float step) {
    return std::max(1, int(maxDelta / step + 0.999));
}
} // namespace

void Time::setFixedDeltaTime(float step) {
    if (step > 0.0f)
        fixedDeltaTime_ = step;
}

int Time::beginFrame(float unscaledSeconds) {
    float real = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime_);
    unscaledDeltaTime_ = real;
    deltaTime_ = real * timeScale_;
    unscaledTime_ += real;
    time_ += deltaTime_;
    ++frameCount_;

    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    int cap = maxStepsPerFrame(maximumDeltaTime_, fixedDeltaTime_);
    while (fixedAccumulator_ + kStepEpsilon >= fixedDeltaTime_ && steps < cap) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    if (steps == cap)
        fixedAccumulator_ = std::min(fixedAccumulator_, double(fixedDeltaTime_));
    if (fixedAccumulator_ < 0.0)
        fixedAccumulator_ = 0.0;
    return steps;
}

} // namespace skyramp
