#pragma once
#include "core/settings/SettingsEffects.h"

namespace skyramp {

class Slider;

// The driving scene's settings panel, part of the driving controller. The scheme buttons show
// the other schemes' buttons rather than a marker of the chosen one, and the driving scene is
// the one that sets the vehicle package's controller mode at start.
class DrivingSettings {
public:
    virtual ~DrivingSettings() = default;

    SceneObject* settingpanel = nullptr;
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
    int Cindex = 0;
    bool checkshadow = false;

    void soundonbtn();
    void soundoffbtn();
    void ShawdoOnBtn();
    void ShawdoOffBtn();
    void soundupdate(); // the slider's change handler: no click
    void lowqualityfun();
    void mediumqualityfun();
    void highqualityfun();
    void touchbtnfun();
    void steeringbtnfun();
    void tiltbtnfun();

    // At scene start, in order: shadows, sound, quality, control scheme (with the package mode).
    void applySavedSettings();
    void musicFollowsSlider();

protected:
    virtual void clicksound() = 0;
    void chooseQuality(int level, SceneObject* marker);
};

} // namespace skyramp
