#pragma once
#include "platform/engine/Component.h"

namespace skyramp::content {

// Puts the autopilot on the player's car with the level's driving line, and switches it on
// and off with the vehicle input's autopilot setting (the --autopilot flag, scripts). While it
// drives it takes the free continue after a fall.
class AutopilotSwitch : public Component {
public:
    void update() override;
};

} // namespace skyramp::content
