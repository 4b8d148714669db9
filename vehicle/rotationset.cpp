#include "vehicle/rotationset.h"

#include "core/settings/SettingsEffects.h"

namespace skyramp {

void rotationset::awake() {
    instance = this;
    // Silence until the driving controller applies the saved mute setting at its first frame.
    settings::setListenerPaused(true);
    takeVehicleParts();
    xVel = zVel = 0.0f;
}

} // namespace skyramp
