#pragma once
#include "core/settings/SettingsEffects.h"

namespace skyramp {

class Slider;

// The garage's settings panel. It differs from the main menu's: one on/off button each for
// sound and shadows (no click sound), the control choice and the volume are stored only by the
// save button, and closing the panel stores nothing.
class GarageSettings {
public:
    virtual ~GarageSettings() = default;

    SceneObject* settingpanel = nullptr;
    Slider* soundslider = nullptr;
    AudioSource* bgsound = nullptr;
    SceneObject* soundonimg = nullptr;
    SceneObject* soundoffimg = nullptr;
    SceneObject* onshawdo = nullptr;
    SceneObject* offshawdo = nullptr;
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
    void savesettingfun();
    void soundbtnfun();
    void shawdobtnfun();
    void lowqualityfun();
    void mediumqualityfun();
    void highqualityfun();
    void touchbtnfun();
    void steeringbtnfun();
    void tiltbtnfun();

    // Just before the scene's first frame: volume, quality flags (no markers), sound, shadows,
    // control markers.
    void applySavedSettings();
    void musicFollowsSlider();

protected:
    virtual void SettingsClick() = 0;
    void chooseQuality(int level, SceneObject* marker);
    void chooseControl(int index, ControllerMode mode);
};

} // namespace skyramp
