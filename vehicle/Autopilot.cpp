#include "vehicle/Autopilot.h"

#include "platform/vehicle/DriverInput.h"

#include <algorithm>
#include <cmath>

#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/nos.h"

namespace skyramp {

namespace {
float flatAngle(Vec3 a, Vec3 b) { // radians
    a.y = b.y = 0.0f;
    if (glm::length(a) < 1e-3f || glm::length(b) < 1e-3f)
        return 0.0f;
    float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return std::acos(std::clamp(c, -1.0f, 1.0f));
}

bool steep(const Vec3& d) {
    return std::abs(d.y) > glm::length(glm::vec2(d.x, d.z));
}

constexpr float kSlowestBend = 9.0f; // m/s: it never plans slower than this
} // namespace

bool Autopilot::NitroStrip::contains(const Vec3& p) const {
    Vec3 local = glm::inverse(rotation) * (p - centre);
    return std::abs(local.x) <= halfSize.x && std::abs(local.y) <= halfSize.y &&
           std::abs(local.z) <= halfSize.z;
}

void Autopilot::setSkill(Skill skill) {
    struct Tuning {
        float cruiseKmh, cornerGrip, braking, steerGain, reactionSeconds;
    };
    static constexpr Tuning full{120.0f, 7.0f, 7.0f, 2.2f, 0.0f};
    static constexpr Tuning casual{120.0f, 4.5f, 5.0f, 2.0f, 0.12f};
    const Tuning& t = skill == Skill::Casual ? casual : full;
    skill_ = skill;
    cruiseKmh = t.cruiseKmh;
    cornerGrip = t.cornerGrip;
    braking = t.braking;
    steerGain = t.steerGain;
    reactionSeconds = t.reactionSeconds;
    plannedFor_ = 0;
}

void Autopilot::onEnable() {
    car_ = gameObject().getComponent<CarController>();
    if (car_ && !advisesOnly)
        car_->useDeviceInput = false;
}

void Autopilot::onDisable() {
    letGo();
    if (car_)
        car_->useDeviceInput = true;
}

void Autopilot::setNitro(bool held) {
    if (held == nitroHeld_ || !nos::inst)
        return;
    nitroHeld_ = held;
    if (held)
        nos::inst->NitroDownFun();
    else
        nos::inst->NitroUpFun();
}

void Autopilot::letGo() {
    if (!car_ || finished_)
        return;
    setNitro(false);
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

// At each point: the heading change over about 12 m of line either side, as a curvature, and
// the speed at which the car's sideways grip holds that curve. Loops and ramps climb steeply:
// they want speed, not braking.
void Autopilot::planSpeeds() {
    const float cruise = cruiseKmh / 3.6f;
    planned_.assign(line.size(), cruise);
    plannedFor_ = line.size();
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        float turn = 0.0f, length = 0.0f;
        size_t lo = i, hi = i;
        while (lo > 0 && glm::distance(line[lo], line[i]) < 12.0f)
            --lo;
        while (hi + 1 < line.size() && glm::distance(line[hi], line[i]) < 12.0f)
            ++hi;
        bool climbing = false;
        for (size_t k = lo; k + 1 < hi; ++k) {
            Vec3 a = line[k + 1] - line[k], b = line[k + 2] - line[k + 1];
            climbing = climbing || steep(a) || steep(b);
            turn += flatAngle(a, b);
        }
        for (size_t k = lo; k < hi; ++k)
            length += glm::distance(line[k], line[k + 1]);
        if (climbing || length < 1.0f || turn < 1e-3f)
            continue;
        const float curvature = turn / length;
        planned_[i] = std::clamp(std::sqrt(cornerGrip / curvature), kSlowestBend, cruise);
    }
}

float Autopilot::plannedSpeedAt(size_t i) {
    if (plannedFor_ != line.size())
        planSpeeds();
    return i < planned_.size() ? planned_[i] : 0.0f;
}

// The highest speed from which it can still brake down to every planned speed ahead.
float Autopilot::wantedSpeed(const Vec3& p) {
    if (plannedFor_ != line.size())
        planSpeeds();
    float wanted = cruiseKmh / 3.6f;
    float distance = 0.0f;
    Vec3 at = p;
    for (size_t i = segment_ + 1; i < line.size() && distance < 250.0f; ++i) {
        distance += glm::distance(at, line[i]);
        at = line[i];
        wanted = std::min(wanted, std::sqrt(planned_[i] * planned_[i] + 2.0f * braking * distance));
    }
    return wanted;
}

void Autopilot::fixedUpdate() {
    if (!car_ || line.size() < 2 || finished_)
        return;
    GamePlayManager* gm = GamePlayManager::instance;
    if (gm && (gm->runEnding() || gm->runEnded())) {
        nitroHeld_ = false; // the finish or the fail sequence ends the nitro itself
        finished_ = true;   // and drives the car now
        return;
    }
    // Like a player, it drives only while the driving controls are on screen (not during a
    // countdown or a revive offer).
    if (gm && gm->controlpanel && !gm->controlpanel->activeInHierarchy()) {
        if (!advisesOnly)
            car_->throttle = car_->brake = car_->steering = 0.0f;
        delayed_.clear();
        setNitro(false);
        return;
    }
    SceneObject& self = gameObject();
    const Vec3 p = self.position();
    advance(p);

    const float speedMs = std::abs(car_->forwardSpeed());
    Vec3 target = pointAhead(p, lookAhead + speedMs * 0.5f);
    Vec3 local = glm::inverse(self.rotation()) * (target - p);
    float heading = std::atan2(local.x, std::max(local.z, 0.1f));

    Controls now;
    now.steering = std::clamp(heading * steerGain, -1.0f, 1.0f);
    const float wanted = wantedSpeed(p) * 3.6f;
    const float kmh = speedMs * 3.6f;
    now.throttle = std::clamp((wanted - kmh) / 10.0f + 0.3f, 0.0f, 1.0f);
    now.brake = kmh > wanted + 8.0f ? std::clamp((kmh - wanted - 8.0f) / 15.0f, 0.0f, 1.0f) : 0.0f;

    // A late reaction: the hands do now what the eyes saw `reactionSeconds` ago.
    delayed_.push_back(now);
    const float step = engine().time().fixedDeltaTime();
    const size_t lag = step > 0.0f ? size_t(reactionSeconds / step) : 0;
    while (delayed_.size() > lag + 1)
        delayed_.pop_front();
    const Controls& used = delayed_.front();
    if (advisesOnly) {
        if (auto* input = engine().system<VehicleInputSystem>())
            input->pilotAdvice = {used.throttle, used.brake, 0.0f, used.steering};
        return;
    }
    car_->useDeviceInput = false;
    car_->steering = used.steering;
    car_->throttle = used.throttle;
    car_->brake = used.brake;
    car_->handbrake = 0.0f;

    bool onStrip = false;
    if (skill_ == Skill::Full)
        for (const NitroStrip& s : nitroStrips)
            onStrip = onStrip || s.contains(p);
    setNitro(onStrip);
}

} // namespace skyramp
