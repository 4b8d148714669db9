#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// Keeps the driving scene smooth on weak devices: while the frame rate stays below 20 it lowers
// the rendering resolution in steps (0.9, 0.8, 0.7, 0.6 of the full one) and remembers the
// result in the saved state; in the main menu it restores the full resolution. It also fixes
// the physics step of its scene.
class QualitySettingsAdjuster : public Component {
public:
    enum class SceneType { Mainmenu = 0, Gameplay = 1 };

    // Seconds of low frame rate, summed across dips, that trigger one step. Five seconds: a
    // loading hitch or a burst of effects must not cost resolution for good (steps never go
    // back up), yet a device that really struggles is helped within the first stretch of track.
    static constexpr float kDefaultLowFrameRateSeconds = 5.0f;
    static constexpr float kLowFrameRate = 20.0f;
    static constexpr float kPhysicsStep = 0.0334f;

    SceneType thisSceneType = SceneType::Gameplay;
    float currentFrameRate = 0.0f;
    float timerForFPS_Low = kDefaultLowFrameRateSeconds;
    float updateRate = 1.0f;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    int counter = 0;
    float timer = 0.0f;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;

    // The adjuster of the loaded scene, for the quality buttons of the settings panels.
    static inline QualitySettingsAdjuster* instance = nullptr;

    void awake() override;
    void onDestroy() override;
    void start() override;
    void update() override;

    void QualityChange();
    void UseOptimalResolution();
    void UseOriginalResolution();
    void GetOriginalResolution();

private:
    void measureFrameRate(float frameTime);
    void stepDownIfLow(float frameTime);
    void setResolution(int width, int height);
};

} // namespace skyramp
