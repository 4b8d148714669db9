#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class CameraLerp;

// Sits on a loop's start trigger and names the camera rig of that loop. The loop rules drive
// whichever rig is `CameraLerp::instance`; the car's intro rig becomes that instance when the
// countdown first shows it, and a level with several loops has several rigs. Trigger volumes hear
// an overlap before the car does, so making this loop's rig current here means the loop camera
// always sweeps around the loop the car is entering.
class LoopStartRig : public Component {
public:
    CameraLerp* rig = nullptr;

    void onTriggerEnter(Collider& other) override;
};

} // namespace skyramp
