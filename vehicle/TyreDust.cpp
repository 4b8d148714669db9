/*
 * Emits dust in two independent passes per frame: a puff under the grounded wheels after a
 * landing, then a steady trail under wheels on loose ground. Both share one particle system, so
 * the start colour is set just before each emission. The landing watch and the per-wheel fractions
 * carry over between frames.
 */
#include "vehicle/TyreDust.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"
#include "vehicle/DustySurface.h"
#include "vehicle/TyreSlip.h"

namespace skyramp {

namespace {
constexpr glm::vec4 kRoadDust{0.9f, 0.88f, 0.84f, 0.6f}; // pale, to read on dark asphalt
constexpr float kTrailPerSecond = 28.0f;                 // per wheel at 100 km/h
constexpr float kSlideExtra = 40.0f;                     // more per second on a fully sliding wheel
constexpr float kBehind = 0.35f;                         // share of the car's velocity the dust keeps

// Null means hard ground, which includes a DustySurface that is switched off.
const DustySurface* dustyUnder(const WheelHit& hit) {
    const DustySurface* loose =
        hit.collider ? hit.collider->gameObject().getComponent<DustySurface>() : nullptr;
    return loose && loose->enabled() ? loose : nullptr;
}
} // namespace

void TyreDust::start() {
    car_ = gameObject().getComponent<CarController>();
}

void TyreDust::lateUpdate() {
    if (!car_ || !dust)
        return;
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f)
        return;
    const auto& wheels = car_->wheels();
    const float kmh = std::fabs(car_->currentSpeed);
    const Rigidbody* body = car_->body();
    const glm::vec3 drift = body ? body->velocity() * kBehind : glm::vec3(0.0f);

    if (const float fall = landing_.update(dt, car_->body(), car_->wheelsOnGround()); fall > 0.0f) {
        // A fall value of 6 gives 12 particles per wheel; the count stays between 8 and 22.
        const int perWheel = int(std::clamp(fall * 2.0f, 8.0f, 22.0f));
        for (WheelCollider* w : wheels) {
            WheelHit hit;
            if (!w->getGroundHit(hit))
                continue;
            const DustySurface* ground = dustyUnder(hit);
            dust->startColor = ground ? ground->color : kRoadDust;
            dust->emitFrom(hit.point, perWheel, drift);
        }
    }

    // carry_ has four slots, so a fifth wheel would get landing puffs but no trail.
    for (size_t i = 0; i < wheels.size() && i < carry_.size(); ++i) {
        WheelHit hit;
        const DustySurface* ground = wheels[i]->getGroundHit(hit) ? dustyUnder(hit) : nullptr;
        if (!ground || kmh < kTrailFromKmh) {
            // The saved fraction is dropped, so a wheel returning to loose ground starts counting
            // from zero.
            carry_[i] = 0.0f;
            continue;
        }
        const float slide = std::clamp(tyreSlip(*car_, i), 0.0f, 1.0f);
        // At 100 km/h without sliding and 60 frames a second, each frame adds about 0.47: the
        // third reaches 1.4, emits one particle and keeps 0.4. The speed factor stops growing at
        // 150 km/h.
        carry_[i] += (kTrailPerSecond * std::min(kmh / 100.0f, 1.5f) + kSlideExtra * slide) * dt;
        const int due = int(carry_[i]);
        carry_[i] -= float(due);
        if (due > 0) {
            dust->startColor = ground->color;
            dust->emitFrom(hit.point, due, drift);
        }
    }
}

} // namespace skyramp
