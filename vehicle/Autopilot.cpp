#include "vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DrivingLine.h"
#include "core/DrivingRun.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"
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

void Autopilot::setLine(std::vector<Vec3> points) {
    line = std::move(points);
    plannedFor_ = size_t(-1);
    segment_ = line.size() >= 2 ? nearestOnLine(line, gameObject().position()).segment : 0;
}

void Autopilot::setSkill(Skill skill) {
    struct Tuning {
        float cruiseKmh, cornerGrip, braking, steerGain, reactionSeconds;
    };
    static constexpr Tuning full{120.0f, 7.0f, 7.0f, 2.2f, 0.0f};
    static constexpr Tuning casual{120.0f, 4.5f, 5.0f, 2.0f, 0.12f};
    const Tuning& t = skill == Skill::Full ? full : casual;
    if (skill != skill_)
        releaseButtons();
    skill_ = skill;
    cruiseKmh = t.cruiseKmh;
    cornerGrip = t.cornerGrip;
    braking = t.braking;
    steerGain = t.steerGain;
    reactionSeconds = t.reactionSeconds;
    // A thumb on a button presses for a smaller heading error than hands on a wheel turn for:
    // it cannot give a little, so it gives a tap.
    if (skill == Skill::Buttons)
        steerGain = 4.0f;
    plannedFor_ = 0;
}

void Autopilot::onEnable() {
    car_ = gameObject().getComponent<CarController>();
    if (car_ && !advisesOnly)
        car_->useDeviceInput = false;
}

void Autopilot::onDisable() {
    letGo();
    releaseButtons();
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
    releaseButtons();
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

// After a respawn the car may be anywhere along the line: start again from the nearest segment.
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
    DrivingRun* run = DrivingRun::current;
    if (run && (run->runEnding() || run->runEnded())) {
        nitroHeld_ = false; // the finish or the fail sequence ends the nitro itself
        finished_ = true;   // and drives the car now; the buttons went with the controls
        std::fill(std::begin(held_), std::end(held_), false);
        if (advisesOnly)
            advise({});
        return;
    }
    // Like a player, it drives only while the driving controls are on screen (not during a
    // countdown or a revive offer).
    if (run && run->controls() && !run->controlsShown()) {
        if (advisesOnly) {
            advise({}); // the devices drive: it only says to let go
        } else if (skill_ == Skill::Buttons) {
            releaseButtons();
        } else {
            car_->throttle = car_->brake = car_->steering = 0.0f;
        }
        delayed_.clear();
        buttons_ = {};
        steerTally_ = steerHeld_ = steerFelt_ = 0.0f;
        setNitro(false);
        return;
    }
    // The button driver's thumbs reach the car the way a player's do; an adviser leaves the car
    // to the devices altogether.
    if (!advisesOnly)
        car_->useDeviceInput = skill_ == Skill::Buttons;
    SceneObject& self = gameObject();
    const Vec3 p = self.position();
    if (lastPosition_ && glm::distance(*lastPosition_, p) > 20.0f)
        segment_ = nearestOnLine(line, p).segment; // after a respawn: find its place again
    lastPosition_ = p;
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
    if (skill_ == Skill::Buttons)
        now = pressButtons(now, kmh, wanted);

    // A late reaction: the hands do now what the eyes saw `reactionSeconds` ago.
    delayed_.push_back(now);
    const float step = engine().time().fixedDeltaTime();
    const size_t lag = step > 0.0f ? size_t(reactionSeconds / step) : 0;
    while (delayed_.size() > lag + 1)
        delayed_.pop_front();
    const Controls& used = delayed_.front();
    if (advisesOnly) {
        advise(used);
        return;
    }
    drive(used);

    bool onStrip = false;
    if (skill_ == Skill::Full)
        for (const NitroStrip& s : nitroStrips)
            onStrip = onStrip || s.contains(p);
    setNitro(onStrip);
}

// A thumb on a button is on or off, and a tap lasts at least `kShortestTap`. It steers in taps
// whose share of the time follows how far the road bends away: it keeps a tally of the
// steering it wanted minus the steering the car got and taps whenever the tally runs past half
// a tap. What the car gets is a press ramped in and let go of as the car does it, so a short
// tap counts for less than its length. The car itself turns less for a button at speed, so the
// wish is not scaled down by speed here. Gas and brake go on and off around the speed it wants.
Autopilot::Controls Autopilot::pressButtons(const Controls& wanted, float kmh, float wantedKmh) {
    constexpr float kShortestTap = 0.1f; // s
    constexpr float kRampIn = 0.15f;     // s, as the car ramps a held button in
    constexpr float kRampOut = 0.1f;     // s, and lets it go
    const float step = engine().time().fixedDeltaTime();
    Controls& b = buttons_;
    const bool letting = b.steering == 0.0f || b.steering * steerFelt_ < 0.0f;
    const float rate = step / (letting ? kRampOut : kRampIn);
    steerFelt_ += std::clamp((letting ? 0.0f : b.steering) - steerFelt_, -rate, rate);
    steerTally_ += (wanted.steering - steerFelt_) * step;
    steerHeld_ += step;
    if (steerHeld_ >= kShortestTap - 1e-4f) {
        const float before = b.steering;
        const float tap = 0.5f * kShortestTap;
        b.steering = steerTally_ > tap ? 1.0f : steerTally_ < -tap ? -1.0f : 0.0f;
        if (b.steering != before)
            steerHeld_ = 0.0f;
    }
    if (b.throttle > 0.0f ? kmh > wantedKmh + 3.0f : kmh < wantedKmh - 1.0f)
        b.throttle = 1.0f - b.throttle;
    if (b.brake > 0.0f ? kmh < wantedKmh + 3.0f : kmh > wantedKmh + 8.0f)
        b.brake = 1.0f - b.brake;
    if (b.brake > 0.0f)
        b.throttle = 0.0f;
    return b;
}

// What it would do, for whoever follows the advice. The button driver's advice is the buttons
// it would hold: steering -1, 0 or +1, gas and brake 0 or 1, already as late as its thumbs.
void Autopilot::advise(const Controls& used) {
    if (auto* input = engine().system<VehicleInputSystem>())
        input->pilotAdvice = {used.throttle, used.brake, 0.0f, used.steering, skill_ == Skill::Buttons};
}

namespace {
// The buttons of the controls on screen, shown or not.
std::vector<DrivePedal*> controlPedals() {
    DrivingRun* run = DrivingRun::current;
    if (!run || !run->controls())
        return {};
    return run->controls()->getComponentsInChildren<DrivePedal>();
}
} // namespace

void Autopilot::drive(const Controls& used) {
    if (skill_ != Skill::Buttons) {
        car_->steering = used.steering;
        car_->throttle = used.throttle;
        car_->brake = used.brake;
        car_->handbrake = 0.0f;
        return;
    }
    const std::vector<DrivePedal*> pedals = controlPedals(); // once for the four presses
    press(DrivePedal::Role::Left, used.steering < 0.0f, pedals);
    press(DrivePedal::Role::Right, used.steering > 0.0f, pedals);
    press(DrivePedal::Role::Gas, used.throttle > 0.0f, pedals);
    press(DrivePedal::Role::Brake, used.brake > 0.0f, pedals);
}

namespace {
DrivePedal* shownPedal(DrivePedal::Role role, const std::vector<DrivePedal*>& pedals) {
    for (DrivePedal* pedal : pedals)
        if (pedal->role == role && pedal->enabled())
            return pedal;
    return nullptr;
}
} // namespace

// Presses or lets go of the on-screen button. When the scheme on screen has no such button
// (steering by wheel or tilt), the same full-lock value goes to the car as a key would send it.
void Autopilot::press(DrivePedal::Role role, bool down, const std::vector<DrivePedal*>& pedals) {
    bool& held = held_[int(role)];
    if (DrivePedal* pedal = shownPedal(role, pedals)) {
        if (down && !held)
            pedal->onPointerDown(PointerEvent{});
        else if (!down && held)
            pedal->onPointerUp(PointerEvent{});
        held = down;
        return;
    }
    held = down;
    if (!car_)
        return;
    const bool left = held_[int(DrivePedal::Role::Left)], right = held_[int(DrivePedal::Role::Right)];
    switch (role) {
    case DrivePedal::Role::Left:
    case DrivePedal::Role::Right:
        car_->steering = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
        break;
    case DrivePedal::Role::Gas:
        car_->throttle = down ? 1.0f : 0.0f;
        break;
    case DrivePedal::Role::Brake:
        car_->brake = down ? 1.0f : 0.0f;
        break;
    case DrivePedal::Role::Handbrake:
        car_->handbrake = down ? 1.0f : 0.0f;
        break;
    }
}

void Autopilot::releaseButtons() {
    const std::vector<DrivePedal*> pedals = controlPedals();
    for (auto role : {DrivePedal::Role::Left, DrivePedal::Role::Right, DrivePedal::Role::Gas,
                      DrivePedal::Role::Brake, DrivePedal::Role::Handbrake})
        if (held_[int(role)])
            press(role, false, pedals);
    buttons_ = {};
}

} // namespace skyramp
