/*
 * Makes its rig the current one when any collider enters.
 */
#include "vehicle/LoopStartRig.h"

#include "vehicle/CameraLerp.h"

namespace skyramp {

void LoopStartRig::onTriggerEnter(Collider&) {
    if (rig)
        CameraLerp::instance = rig;
}

} // namespace skyramp
