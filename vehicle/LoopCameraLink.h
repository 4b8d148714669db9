#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// Sits on a loop's camera rig in the level: the rig glides the player's loop camera, which
// belongs to the car, so it takes that camera when the level is created (after the car).
class LoopCameraLink : public Component {
public:
    void awake() override;
};

} // namespace skyramp
