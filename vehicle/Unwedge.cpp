/*
 * Watches for a player's car that has stopped making progress and sets it back on the driving
 * line. Collisions only reset a timer, sinceWall_; fixedUpdate() combines that timer with the
 * car's speed and tilt to run the stuck_ count, and calls putBack() when the count reaches
 * stuckFor. All the timing is in physics steps.
 */
#include "vehicle/Unwedge.h"

#include <algorithm>
#include <cmath>

#include "core/DrivingLine.h"
#include "core/DrivingRun.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace skyramp {

// With a unit normal, a y part under 0.6 means the surface leans more than about 53 degrees from
// level, so ordinary slopes are not taken for walls.
void Unwedge::onCollisionEnter(const Collision& collision) {
    // A wall or a rail: something fixed, met side-on (the road itself pushes up).
    if (!collision.rigidbody && std::abs(collision.normal.y) < 0.6f)
        sinceWall_ = 0.0f;
}

void Unwedge::fixedUpdate() {
    const float step = engine().time().fixedDeltaTime();
    sinceWall_ += step;
    DrivingRun* run = DrivingRun::current;
    auto* body = gameObject().getComponent<Rigidbody>();
    const bool driving = run && run->driving() && body && !body->isKinematic();
    const std::vector<Vec3>* line = driving ? run->drivingLine() : nullptr;
    // Without a line to return to, or while the run is not being driven or the body is kinematic,
    // the count is dropped, so time spent in that state never adds to a later one.
    if (!line) {
        counting_ = false;
        stuck_ = 0.0f;
        return;
    }
    const bool slow = body->speed() < walkingPace;
    const bool overturned = gameObject().up().y < 0.5f; // on its side or its roof
    // Once started, the count depends on slowness alone. A car that touched a wall 2.5 s before
    // slowing down outlives the 3 s wallMemory after half a second, yet still counts on to the
    // full 2 s.
    if (slow && (counting_ || sinceWall_ < wallMemory || overturned)) {
        counting_ = true;
        stuck_ += step;
    } else {
        counting_ = false;
        stuck_ = 0.0f;
    }
    if (stuck_ >= stuckFor) {
        counting_ = false;
        stuck_ = 0.0f;
        // Forgets the old touch; otherwise a car still slow after being put back could start a new
        // count from it.
        sinceWall_ = 1e9f;
        putBack(*line);
    }
}

void Unwedge::putBack(const std::vector<Vec3>& line) {
    const LinePlace place = nearestOnLine(line, gameObject().position());
    const Vec3 point = place.point;
    Vec3 along = place.along;
    along.y = 0.0f;
    // A line that is vertical here has no heading once flattened, so the car faces +Z instead.
    if (glm::length(along) < 1e-3f)
        along = Vec3(0.0f, 0.0f, 1.0f);
    // The line runs a metre over the road; the car is set down just above it.
    gameObject().setPosition(point + Vec3(0.0f, 0.2f, 0.0f));
    // Yaw only, which also rights an overturned car: along = (0, 0, 1) gives 0 and (1, 0, 0) gives
    // a quarter turn.
    gameObject().setRotation(Quat(Vec3(0.0f, std::atan2(along.x, along.z), 0.0f)));
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        // The body keeps its velocities when it is moved, so they are cleared to stop the car
        // carrying its old motion onto the road.
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
    engine().log().info("Unwedge: the car was stuck and is back on the road");
    if (DrivingRun* run = DrivingRun::current)
        run->showNotice(kNotice, noticeSeconds);
}

} // namespace skyramp
