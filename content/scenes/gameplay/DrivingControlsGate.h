#pragma once
#include "platform/engine/Component.h"

namespace skyramp::content {

// Lets the devices drive the car only while the on-screen driving controls are shown, as the
// countdowns and the revive offer intend (they hide the controls to hold the player).
class DrivingControlsGate : public Component {
public:
    SceneObject* controls = nullptr;
    void update() override;
    void onDisable() override;
};

} // namespace skyramp::content
