/*
 * Hands the camera rig on the same object its camera and its follow target on awake; without a
 * CarRotationSet instance, the rig stays unchanged.
 */
#include "vehicle/LoopCameraLink.h"

#include "platform/engine/SceneObject.h"
#include "vehicle/CameraLerp.h"
#include "vehicle/CarRotationSet.h"

namespace skyramp {

void LoopCameraLink::awake() {
    auto* rig = gameObject().getComponent<CameraLerp>();
    if (rig && CarRotationSet::instance) {
        rig->Player_Car_Camera = CarRotationSet::instance->AnimCamera;
        rig->follow = &CarRotationSet::instance->gameObject();
    }
}

} // namespace skyramp
