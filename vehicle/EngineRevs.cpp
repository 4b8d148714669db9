#include "vehicle/EngineRevs.h"

#include <algorithm>
#include <cmath>

namespace skyramp {

namespace {
constexpr float kUpshiftAt = 0.97f;   // of the red line
constexpr float kDownshiftAt = 0.55f; // of the red line, in the gear below
constexpr float kFollowSeconds = 0.08f;
constexpr float kFreeRevShare = 0.55f; // of the band the throttle reaches with no wheel on the road
} // namespace

float EngineRevs::targetRpm(float speedKmh, float throttle, bool wheelsOnGround) const {
    const float band = redlineRpm - idleRpm;
    const float free = idleRpm + band * kFreeRevShare * std::clamp(throttle, 0.0f, 1.0f);
    if (!wheelsOnGround)
        return free;
    const float gearTop = std::max(topSpeed, 1.0f) * float(gear) / float(std::max(gears, 1));
    const float road = redlineRpm * std::fabs(speedKmh) / gearTop;
    // Below the clutch's bite in first gear the engine runs on its own.
    return std::clamp(std::max(road, gear == 1 ? free * 0.6f + idleRpm * 0.4f : idleRpm), idleRpm,
                      redlineRpm);
}

void EngineRevs::update(float speedKmh, float throttle, bool wheelsOnGround, float dt) {
    const float speed = std::fabs(speedKmh);
    const float perGear = std::max(topSpeed, 1.0f) / float(std::max(gears, 1));
    if (wheelsOnGround) {
        // Change up at the red line, down when the revs in the gear below would be low.
        while (gear < gears && speed > perGear * float(gear) * kUpshiftAt)
            ++gear;
        while (gear > 1 && speed < perGear * float(gear - 1) * kDownshiftAt)
            --gear;
    }
    const float target = targetRpm(speed, throttle, wheelsOnGround);
    const float follow = dt <= 0.0f ? 0.0f : 1.0f - std::exp(-dt / kFollowSeconds);
    rpm += (target - rpm) * follow;
    rpm = std::clamp(rpm, idleRpm, redlineRpm);
}

float EngineRevs::load() const {
    return std::clamp((rpm - idleRpm) / std::max(redlineRpm - idleRpm, 1.0f), 0.0f, 1.0f);
}

} // namespace skyramp
