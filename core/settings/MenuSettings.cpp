/*
 * Runs the main menu's settings panel, where the button choices take effect and are stored at
 * once. The volume is saved from SoundUpdateBtn(), the close button and the save button alike,
 * through storeVolume(). The scheme buttons set Cindex, the input mode and the marker together;
 * applySavedSettings() restores the fields and markers but leaves the input mode as it finds it.
 */
#include "core/settings/MenuSettings.h"

#include "core/SavedState.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Slider.h"

namespace skyramp {

using namespace settings;

// The slider is the source of the value; without one, the volume saved earlier stays.
void MenuSettings::storeVolume() {
    if (soundslider)
        saved::set(keys::Volume, soundslider->value());
}

void MenuSettings::showControlMarker(int index) {
    // An index outside 1 to 3 is replaced by the scheme of the current input mode, so a save
    // holding 0 still gets one marker.
    markControlScheme(touch, steering, tilt, controlSchemeInUse(index));
}

void MenuSettings::settingsonfun() {
    SettingsClick();
    setVisible(SettingPanel, true);
}

void MenuSettings::settingsoffbtn() {
    SettingsClick();
    setVisible(SettingPanel, false);
    storeVolume();
}

void MenuSettings::SoundUpdateBtn() {
    if (bgsound && soundslider)
        setVolume(bgsound, soundslider->value());
    storeVolume();
}

void MenuSettings::savesettingfun() {
    SettingsClick();
    storeVolume();
    // The level is read back from the engine rather than from a field, so it is the one in force,
    // whichever way it was set.
    saved::set(keys::Quality, qualityLevel());
    saved::set(keys::Control, Cindex);
    setVisible(SettingPanel, false);
}

void MenuSettings::soundonbtn() {
    SettingsClick();
    showPair(soundon, soundoff, false);
    setListenerPaused(true);
    muted = true;
    saved::set(keys::Muted, 1);
}

void MenuSettings::soundoffbtn() {
    SettingsClick();
    showPair(soundon, soundoff, true);
    setListenerPaused(false);
    muted = false;
    saved::set(keys::Muted, 0);
}

void MenuSettings::ShawdoOnBtn() {
    SettingsClick();
    // The field says shadows are off, matching the saved 1; showPair() then gets false and shows
    // shawdoOff.
    checkshadow = true;
    showPair(shawdoOn, shawdoOff, false);
    saved::set(keys::Shadows, 1);
    setShadowsOn(false);
}

void MenuSettings::ShawdoOffBtn() {
    SettingsClick();
    checkshadow = false;
    showPair(shawdoOn, shawdoOff, true);
    setShadowsOn(true);
    saved::set(keys::Shadows, 0);
}

void MenuSettings::lowqualityfun() {
    SettingsClick();
    showOnly({lowquality, mediumquality, highquality}, lowquality);
    storeQualityChoice(0);
    chooseQualityLevel(0);
}

void MenuSettings::mediumqualityfun() {
    SettingsClick();
    showOnly({lowquality, mediumquality, highquality}, mediumquality);
    storeQualityChoice(1);
    chooseQualityLevel(1);
}

void MenuSettings::highqualityfun() {
    SettingsClick();
    showOnly({lowquality, mediumquality, highquality}, highquality);
    storeQualityChoice(2);
    chooseQualityLevel(2);
}

void MenuSettings::touchbtnfun() {
    SettingsClick();
    Cindex = 1;
    setControllerMode(ControllerMode::TouchButtons);
    showControlMarker(1);
    saved::set(keys::Control, 1);
}

void MenuSettings::steeringbtnfun() {
    SettingsClick();
    Cindex = 2;
    setControllerMode(ControllerMode::SteeringWheel);
    showControlMarker(2);
    saved::set(keys::Control, 2);
}

void MenuSettings::tiltbtnfun() {
    SettingsClick();
    Cindex = 3;
    // Tilt steering is what a player choosing "tilt" expects, so it selects the gyro mode.
    setControllerMode(ControllerMode::Tilt);
    showControlMarker(3);
    saved::set(keys::Control, 3);
}

void MenuSettings::applySavedSettings() {
    // musicFollowsSlider() copies the slider to the music, so the slider has to take the stored
    // volume first.
    if (soundslider)
        soundslider->setValue(storedVolume(bgsound));
    applyStoredShadows(shawdoOn, shawdoOff, checkshadow);
    applyStoredSound(soundon, soundoff, muted);
    applyStoredQuality(lowquality, mediumquality, highquality);
    Cindex = saved::get(keys::Control);
    showControlMarker(Cindex);
}

void MenuSettings::musicFollowsSlider() {
    if (bgsound && soundslider)
        setVolume(bgsound, soundslider->value());
}

} // namespace skyramp
