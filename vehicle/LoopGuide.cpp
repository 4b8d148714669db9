#include "vehicle/LoopGuide.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "core/DrivingRun.h"
#include "core/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarRotationSet.h"

namespace skyramp {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kEdgeRoom = 1.6f;  // the car's centre keeps this far in from the ring's edge
constexpr float kTurnRate = 0.35f; // share of the heading error taken up each physics step

} // namespace

// The shift eases in and out, so the ring starts and ends heading straight along the road.
float LoopGuide::laneAt(float shift, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return shift * t * t * (3.0f - 2.0f * t);
}

float LoopGuide::laneSlope(float shift, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return shift * 6.0f * t * (1.0f - t);
}

Rigidbody* LoopGuide::playerBody() {
    if (Rigidbody* b = body_.get())
        return b;
    if (SceneObject* player = engine().findWithTag(tags::Player))
        body_.reset(player->getComponent<Rigidbody>());
    return body_.get();
}

void LoopGuide::fixedUpdate() {
    Rigidbody* body = playerBody();
    if (!body || body->isKinematic()) {
        active_ = false;
        return;
    }
    SceneObject& loop = gameObject();
    const Vec3 local = glm::inverse(loop.rotation()) * (body->gameObject().position() - loop.position());
    float around = std::atan2(local.z, radius - local.y);
    if (around < 0.0f)
        around += kTurn;
    const float fromAxis = std::hypot(local.z, radius - local.y);
    const bool onRing = fromAxis > radius - 4.0f && fromAxis < radius + 1.5f;

    if (!active_) {
        // Taken in as the car starts up the ring from the way in.
        const bool inLane = std::abs(local.x - laneAt(shift, 0.0f)) < width * 0.5f + 1.0f;
        if (onRing && inLane && around > 0.0f && around < 0.6f) {
            active_ = true;
            angle_ = around;
            lost_ = 0.0f;
        }
        if (!active_)
            return;
    }
    float step = around - std::fmod(angle_ + kTurn * 4.0f, kTurn);
    if (step > kTurn * 0.5f)
        step -= kTurn;
    if (step < -kTurn * 0.5f)
        step += kTurn;
    angle_ += step;
    lost_ = onRing ? 0.0f : lost_ + engine().time().fixedDeltaTime();
    // Round and out, rolled back down the way in, or thrown off: the guide lets go.
    if (angle_ >= kTurn - 0.15f || angle_ < -0.3f || lost_ > 0.25f) {
        active_ = false;
        return;
    }
    guide(*body, local);
}

void LoopGuide::lateUpdate() {
    CarRotationSet* stunts = CarRotationSet::instance;
    DrivingRun* run = DrivingRun::current;
    SceneObject* shot = stunts ? stunts->AnimCamera : nullptr;
    if (!shot || !run)
        return;
    if (!active_) {
        if (holding_) { // out of the ring: hand back to the driving camera, as the loop end does
            run->setDrivingCamera(true);
            shot->hide();
        }
        holding_ = sawShot_ = false;
        return;
    }
    if (shot->activeSelf()) {
        sawShot_ = true;
    } else if (sawShot_) {
        run->setDrivingCamera(false);
        shot->show();
        holding_ = true;
    }
}

void LoopGuide::guide(Rigidbody& body, const Vec3& local) {
    const Quat toWorld = gameObject().rotation();
    const float t = angle_ / kTurn;
    const Vec3 inward(0.0f, std::cos(angle_), -std::sin(angle_));
    const Vec3 along(0.0f, std::sin(angle_), std::cos(angle_));
    const float sideways = laneSlope(shift, t) / (kTurn * radius); // metres right per metre round
    const Vec3 heading = glm::normalize(along + Vec3(sideways, 0.0f, 0.0f));

    // Velocity: along the lane at no less than the carrying speed; what presses into or off the
    // ring is the suspension's; an off-lane drift towards an edge is turned back.
    const Vec3 v = glm::inverse(toWorld) * body.velocity();
    const float minimum = carry * std::sqrt(kGravity * radius);
    const float speed = std::max(glm::dot(v, heading), minimum);
    const float offLane = local.x - laneAt(shift, t);
    const float room = std::max(width * 0.5f - kEdgeRoom, 0.0f);
    float back = 0.0f;
    if (std::abs(offLane) > room)
        back = -(std::abs(offLane) - room) * 3.0f * (offLane > 0.0f ? 1.0f : -1.0f);
    const Vec3 guided = heading * speed + inward * glm::dot(v, inward) + Vec3(back, 0.0f, 0.0f);
    body.setVelocity(toWorld * guided);

    // Heading: turn the car about its own up axis towards the lane, and stop it spinning about it.
    SceneObject& car = body.gameObject();
    const Vec3 up = car.up();
    const Vec3 wantWorld = toWorld * heading;
    const Vec3 want = wantWorld - up * glm::dot(wantWorld, up);
    const Vec3 forward = car.forward() - up * glm::dot(car.forward(), up);
    if (glm::length(want) > 1e-3f && glm::length(forward) > 1e-3f) {
        const Vec3 a = glm::normalize(forward);
        const Vec3 b = glm::normalize(want);
        const float error = std::atan2(glm::dot(glm::cross(a, b), up), glm::dot(a, b));
        car.setRotation(glm::angleAxis(error * kTurnRate, up) * car.rotation());
    }
    const Vec3 w = body.angularVelocity();
    body.setAngularVelocity(w - up * glm::dot(w, up));
}

} // namespace skyramp
