#include "vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/CarController.h"

namespace skyramp {

namespace {
float flatAngleDegrees(Vec3 a, Vec3 b) {
    a.y = b.y = 0.0f;
    if (glm::length(a) < 1e-3f || glm::length(b) < 1e-3f)
        return 0.0f;
    float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}
} // namespace

void Autopilot::onEnable() {
    car_ = gameObject().getComponent<CarController>();
    if (car_)
        car_->useDeviceInput = false;
}

void Autopilot::onDisable() {
    letGo();
    if (car_)
        car_->useDeviceInput = true;
}

void Autopilot::letGo() {
    if (!car_ || finished_)
        return;
    car_->throttle = 0.0f;
    car_->steering = 0.0f;
    car_->brake = 0.0f;
}

void Autopilot::advance(const Vec3& p) {
    // Move on to the next segment once the car is past the end of this one.
    while (segment_ + 1 < line.size()) {
        Vec3 a = line[segment_], b = line[segment_ + 1];
        Vec3 ab = b - a;
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0.0f ? glm::dot(p - a, ab) / len2 : 1.0f;
        if (t < 1.0f)
            break;
        ++segment_;
    }
}

Vec3 Autopilot::pointAhead(const Vec3& from, float distance) const {
    size_t i = segment_;
    Vec3 a = line[i];
    Vec3 ab = line[std::min(i + 1, line.size() - 1)] - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(from - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec3 at = a + ab * t;
    while (i + 1 < line.size()) {
        Vec3 next = line[i + 1];
        float left = glm::distance(at, next);
        if (left >= distance)
            return at + (next - at) * (distance / std::max(left, 1e-4f));
        distance -= left;
        at = next;
        ++i;
    }
    return line.back();
}

float Autopilot::bendAhead(float distance) const {
    float worst = 0.0f, travelled = 0.0f;
    for (size_t i = segment_; i + 2 < line.size() && travelled < distance; ++i) {
        Vec3 a = line[i + 1] - line[i], b = line[i + 2] - line[i + 1];
        // Climbing segments are loops and ramps: they need speed, not braking.
        bool steep = std::abs(a.y) > glm::length(glm::vec2(a.x, a.z)) ||
                     std::abs(b.y) > glm::length(glm::vec2(b.x, b.z));
        if (!steep)
            worst = std::max(worst, flatAngleDegrees(a, b));
        travelled += glm::distance(line[i], line[i + 1]);
    }
    return worst;
}

void Autopilot::fixedUpdate() {
    if (!car_ || line.size() < 2 || finished_)
        return;
    GamePlayManager* gm = GamePlayManager::instance;
    if (gm && (gm->runEnding() || gm->runEnded())) {
        finished_ = true; // the finish or a fail sequence drives the car now
        return;
    }
    // Like a player, it drives only while the driving controls are on screen (not during a
    // countdown or a revive offer).
    if (gm && gm->controlpanel && !gm->controlpanel->activeInHierarchy()) {
        car_->throttle = car_->brake = car_->steering = 0.0f;
        return;
    }
    car_->useDeviceInput = false;
    SceneObject& self = gameObject();
    const Vec3 p = self.position();
    advance(p);

    const float speedMs = std::abs(car_->forwardSpeed());
    Vec3 target = pointAhead(p, lookAhead + speedMs * 0.5f);
    Vec3 local = glm::inverse(self.rotation()) * (target - p);
    float heading = std::atan2(local.x, std::max(local.z, 0.1f));
    car_->steering = std::clamp(heading * steerGain, -1.0f, 1.0f);

    float bend = bendAhead(40.0f + speedMs * 1.5f);
    float wanted = glm::mix(cruiseKmh, cornerKmh, std::clamp(bend / 60.0f, 0.0f, 1.0f));
    float kmh = speedMs * 3.6f;
    car_->throttle = std::clamp((wanted - kmh) / 10.0f + 0.3f, 0.0f, 1.0f);
    car_->brake = kmh > wanted + 15.0f ? std::clamp((kmh - wanted - 15.0f) / 20.0f, 0.0f, 1.0f) : 0.0f;
    car_->handbrake = 0.0f;
}

} // namespace skyramp
