/*
 * Times how long the car has been moving against the driving line and switches the notice by it.
 * Each physics step either adds to that time or sets it back to zero, so only an unbroken spell
 * brings the notice up.
 */
#include "driving/WrongWay.h"

#include "core/DrivingLine.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace skyramp {

namespace {
// Against the line: the car's travel points more than 60 degrees back from the line's way.
constexpr float kAgainstCosine = -0.5f;
} // namespace

void WrongWay::setShown(bool shown) {
    if (notice && notice->activeSelf() != shown)
        shown ? notice->show() : notice->hide();
}

void WrongWay::fixedUpdate() {
    GamePlayManager* gm = GamePlayManager::instance;
    const std::vector<Vec3>* line = gm ? gm->drivingLine() : nullptr;
    Rigidbody* body = gm && gm->Loader ? gm->Loader->getComponent<Rigidbody>() : nullptr;
    const bool driving = line && body && gm->controlsShown() && !gm->runEnding() && !gm->runEnded();
    if (!driving) {
        against_ = 0.0f;
        setShown(false);
        return;
    }
    const Vec3 velocity = body->velocity();
    const float speed = glm::length(velocity);
    if (speed < movingSpeed) {
        against_ = 0.0f;
        setShown(false);
        return;
    }
    const LinePlace place = search_.nearest(*line, gm->Loader->position());
    // The speed has passed the check above, so the division is sound. Driving square across the
    // line gives 0, which does not count as wrong.
    const bool wrong = glm::dot(velocity / speed, place.along) < kAgainstCosine;
    against_ = wrong ? against_ + engine().time().fixedDeltaTime() : 0.0f;
    setShown(against_ >= delaySeconds);
}

} // namespace skyramp
