/*
 * Drives the garage's settings panel with a mix of instant and deferred storing. Sound, shadows
 * and the quality flags are saved as soon as their button is pressed, while the volume, the
 * quality level and the control scheme wait in the slider, the engine and Cindex until
 * savesettingfun() writes them. applySavedSettings() loads the fields that the toggles then flip.
 */
#include "core/settings/GarageSettings.h"

#include "core/SavedState.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Slider.h"

namespace skyramp {

using namespace settings;

void GarageSettings::settingsonfun() {
    SettingsClick();
    setVisible(settingpanel, true);
}

void GarageSettings::settingsoffbtn() {
    SettingsClick();
    setVisible(settingpanel, false);
}

void GarageSettings::savesettingfun() {
    SettingsClick();
    if (soundslider)
        saved::set(keys::Volume, soundslider->value());
    saved::set(keys::Quality, qualityLevel());
    // Cindex may still be 0 if no scheme was chosen; controlSchemeInUse() reads that as no choice.
    saved::set(keys::Control, Cindex);
    setVisible(settingpanel, false);
}

void GarageSettings::soundbtnfun() {
    // One button serves both states, so the field must match the saved value before the first
    // press: from muted = false a press pauses the listener and stores 1.
    muted = !muted;
    showPair(soundonimg, soundoffimg, !muted);
    setListenerPaused(muted);
    saved::set(keys::Muted, muted ? 1 : 0);
}

void GarageSettings::shawdobtnfun() {
    checkshadow = !checkshadow;
    showPair(onshawdo, offshawdo, !checkshadow);
    setShadowsOn(!checkshadow);
    saved::set(keys::Shadows, checkshadow ? 1 : 0);
}

void GarageSettings::chooseQuality(int level, SceneObject* marker) {
    showOnly({lowquality, mediumquality, highquality}, marker);
    storeQualityChoice(level); // here the flag is stored before the click
    SettingsClick();
    chooseQualityLevel(level);
}

void GarageSettings::lowqualityfun() {
    chooseQuality(0, lowquality);
}
void GarageSettings::mediumqualityfun() {
    chooseQuality(1, mediumquality);
}
void GarageSettings::highqualityfun() {
    chooseQuality(2, highquality);
}

void GarageSettings::chooseControl(int index, ControllerMode mode) {
    SettingsClick();
    Cindex = index;
    // The mode takes effect at once, though Cindex is saved only by savesettingfun().
    setControllerMode(mode);
    markControlScheme(touch, steering, tilt, index);
}

void GarageSettings::touchbtnfun() {
    chooseControl(1, ControllerMode::TouchButtons);
}
void GarageSettings::steeringbtnfun() {
    chooseControl(2, ControllerMode::SteeringWheel);
}
void GarageSettings::tiltbtnfun() {
    chooseControl(3, ControllerMode::Tilt);
}

void GarageSettings::applySavedSettings() {
    if (soundslider)
        soundslider->setValue(storedVolume(bgsound));
    // Without markers the stored level is still set, but none of the three quality objects is
    // shown or hidden.
    applyStoredQuality(nullptr, nullptr, nullptr);
    applyStoredSound(soundonimg, soundoffimg, muted);
    applyStoredShadows(onshawdo, offshawdo, checkshadow);
    Cindex = saved::get(keys::Control);
    markControlScheme(touch, steering, tilt, controlSchemeInUse(Cindex));
}

void GarageSettings::musicFollowsSlider() {
    if (bgsound && soundslider)
        setVolume(bgsound, soundslider->value());
}

} // namespace skyramp
