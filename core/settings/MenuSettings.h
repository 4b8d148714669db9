#pragma once
#include "core/settings/SettingsEffects.h"

namespace skyramp {

class Slider;

// The main menu's settings panel: its markers, state and handlers. The main-menu controller
// inherits it, so the handlers are the controller's own. `SettingsClick` is the controller's
// click sound.
class MenuSettings {
public:
    virtual ~MenuSettings() = default;

    SceneObject* SettingPanel = nullptr;
    Slider* soundslider = nullptr;
    AudioSource* bgsound = nullptr;
    SceneObject* soundon = nullptr;
    SceneObject* soundoff = nullptr;
    SceneObject* shawdoOn = nullptr;
    SceneObject* shawdoOff = nullptr;
    SceneObject* lowquality = nullptr;
    SceneObject* mediumquality = nullptr;
    SceneObject* highquality = nullptr;
    SceneObject* touch = nullptr;
    SceneObject* steering = nullptr;
    SceneObject* tilt = nullptr;
    bool muted = false;
    bool checkshadow = false;
    int Cindex = 0;

    void settingsonfun();
    void settingsoffbtn();
    void SoundUpdateBtn();
    void savesettingfun();
    void soundonbtn();  // turns sound off (named after the marker shown while sound is on)
    void soundoffbtn(); // turns sound on
    void ShawdoOnBtn(); // turns shadows off
    void ShawdoOffBtn();
    void lowqualityfun();
    void mediumqualityfun();
    void highqualityfun();
    void touchbtnfun();
    void steeringbtnfun();
    void tiltbtnfun();

    // Just before the scene's first frame: volume, shadows, sound, quality, control markers.
    void applySavedSettings();
    // Every frame: the music follows the slider, stored or not.
    void musicFollowsSlider();

protected:
    virtual void SettingsClick() = 0;
    void storeVolume();
    void showControlMarker(int index);
};

} // namespace skyramp
