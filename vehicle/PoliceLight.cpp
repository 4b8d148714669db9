/*
 * Two handlers swap the lamp materials and schedule each other by name, so one call from start
 * keeps the flashing going.
 */
#include "vehicle/PoliceLight.h"

#include "platform/render/MeshRenderer.h"

namespace skyramp {

PoliceLight::PoliceLight() {
    registerMethod("RedColor", [this] { RedColor(); });
    registerMethod("BlueColor", [this] { BlueColor(); });
}

void PoliceLight::RedColor() {
    // Returning here also ends the cycle, because nothing further is scheduled.
    if (!RedMesh || !BlueMesh)
        return;
    RedMesh->material = RedMat;
    BlueMesh->material = OldBlueMat;
    invoke("BlueColor", kFlashSeconds);
}

void PoliceLight::BlueColor() {
    if (!RedMesh || !BlueMesh)
        return;
    BlueMesh->material = BlueMat;
    RedMesh->material = OldRedMat;
    invoke("RedColor", kFlashSeconds);
}

} // namespace skyramp
