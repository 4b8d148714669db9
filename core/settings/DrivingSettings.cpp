/*
 * Applies the driving scene's settings the moment a control is used: a handler switches the
 * markers, changes the engine through the settings helpers and stores the value, so no save step
 * is needed here. The quality buttons share chooseQuality(), and the scheme buttons keep Cindex,
 * the marker and the vehicle input's mode in step. applySavedSettings() replays the stored values
 * at scene start, and musicFollowsSlider() keeps the music at the slider's value.
 */
#include "core/settings/DrivingSettings.h"

#include "core/SavedState.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Slider.h"

namespace skyramp {

using namespace settings;

void DrivingSettings::soundonbtn() {
    clicksound();
    showPair(soundon, soundoff, false);
    setListenerPaused(true);
    saved::set(keys::Muted, 1);
}

void DrivingSettings::soundoffbtn() {
    clicksound();
    showPair(soundon, soundoff, true);
    setListenerPaused(false);
    saved::set(keys::Muted, 0);
}

void DrivingSettings::ShawdoOnBtn() {
    clicksound();
    // checkshadow is true while shadows are off, and the saved value follows it: 1 for off, 0 for
    // on.
    checkshadow = true;
    showPair(shawdoOn, shawdoOff, false);
    saved::set(keys::Shadows, 1);
    setShadowsOn(false);
}

void DrivingSettings::ShawdoOffBtn() {
    clicksound();
    checkshadow = false;
    showPair(shawdoOn, shawdoOff, true);
    setShadowsOn(true);
    saved::set(keys::Shadows, 0);
}

void DrivingSettings::soundupdate() {
    if (!soundslider)
        return;
    saved::set(keys::Volume, soundslider->value());
    if (bgsound)
        setVolume(bgsound, soundslider->value());
}

void DrivingSettings::chooseQuality(int level, SceneObject* marker) {
    clicksound();
    showOnly({lowquality, mediumquality, highquality}, marker);
    storeQualityChoice(level);
    chooseQualityLevel(level);
}

void DrivingSettings::lowqualityfun() {
    chooseQuality(0, lowquality);
}
void DrivingSettings::mediumqualityfun() {
    chooseQuality(1, mediumquality);
}
void DrivingSettings::highqualityfun() {
    chooseQuality(2, highquality);
}

// The scheme buttons stay on the panel and the one in use carries the marker, as in the menus:
// `touch`, `steering` and `tilt` are those markers.
void DrivingSettings::touchbtnfun() {
    clicksound();
    setControllerMode(ControllerMode::TouchButtons);
    markControlScheme(touch, steering, tilt, 1);
    Cindex = 1;
    saved::set(keys::Control, 1);
}

void DrivingSettings::steeringbtnfun() {
    clicksound();
    setControllerMode(ControllerMode::SteeringWheel);
    markControlScheme(touch, steering, tilt, 2);
    Cindex = 2;
    saved::set(keys::Control, 2);
}

void DrivingSettings::tiltbtnfun() {
    clicksound();
    markControlScheme(touch, steering, tilt, 3);
    Cindex = 3;
    saved::set(keys::Control, 3);
    setControllerMode(ControllerMode::Tilt); // the player chose tilt steering: use the gyro
}

void DrivingSettings::applySavedSettings() {
    // Just a place for applyStoredSound() to write to: this class keeps no mute field, since its
    // two sound buttons each set a fixed state.
    bool mutedNow = false;
    applyStoredShadows(shawdoOn, shawdoOff, checkshadow);
    applyStoredSound(soundon, soundoff, mutedNow);
    applyStoredQuality(lowquality, mediumquality, highquality);
    // The mode is set before the marker is chosen, as controlSchemeInUse() falls back to the
    // input's current mode. With 0 stored the switch changes nothing, and a current mode of
    // SteeringWheel then marks scheme 2.
    Cindex = saved::get(keys::Control);
    switch (Cindex) {
    case 1:
        setControllerMode(ControllerMode::TouchButtons);
        break;
    case 2:
        setControllerMode(ControllerMode::SteeringWheel);
        break;
    case 3:
        setControllerMode(ControllerMode::Tilt);
        break;
    default:
        break;
    }
    markControlScheme(touch, steering, tilt, controlSchemeInUse(Cindex));
}

void DrivingSettings::musicFollowsSlider() {
    if (bgsound && soundslider)
        setVolume(bgsound, soundslider->value());
}

} // namespace skyramp
