/*
 * Gives each wheel, once a frame, either a longer strip or a lifted one. The wheel's index is also
 * its strip's index, so the strips stay apart.
 */
#include "vehicle/SkidMarks.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/render/GroundMarks.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"
#include "vehicle/SkidOff.h"
#include "vehicle/TyreSlip.h"

namespace skyramp {

namespace {
constexpr float kSlipFull = 0.6f; // slip of the darkest mark
}

void SkidMarks::start() {
    car_ = gameObject().getComponent<CarController>();
}

void SkidMarks::lateUpdate() {
    if (!car_ || !marks)
        return;
    const auto& wheels = car_->wheels();
    // Checked every frame; a silenced car gets slip 0, which lifts its strips through the same
    // branch as a gripping tyre.
    const bool silenced = gameObject().getComponent<SkidOff>() != nullptr;
    for (size_t i = 0; i < wheels.size(); ++i) {
        const float slip = silenced ? 0.0f : tyreSlip(*car_, i);
        WheelHit hit;
        if (slip <= kTyreSlipFrom || !wheels[i]->getGroundHit(hit)) {
            marks->lift(i);
            continue;
        }
        // Slip 0.375 is halfway from 0.15 to 0.6 and gives 0.35 + 0.65 * 0.5 = 0.675.
        const float strength =
            0.35f + 0.65f * std::clamp((slip - kTyreSlipFrom) / (kSlipFull - kTyreSlipFrom), 0.0f, 1.0f);
        marks->extend(i, hit.point, hit.normal, tyreWidth, strength);
    }
}

} // namespace skyramp
