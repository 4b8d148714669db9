#pragma once
#include <vector>

namespace skyramp {
class Engine;
class SceneObject;
class Toggle;
class UiImage;
class UiText;
class Slider;
} // namespace skyramp

namespace skyramp::content {

// The driving scene's screens: the HUD, the on-screen driving controls, the countdown, the
// status message and the results panel, laid out for a landscape phone.
struct GameplayHud {
    SceneObject* hudCanvas = nullptr;
    SceneObject* kinetcanvas = nullptr;
    SceneObject* controlpanel = nullptr;
    SceneObject* countingpanel = nullptr;
    std::vector<SceneObject*> totalstartcounting;
    std::vector<SceneObject*> totalcounting;
    SceneObject* FlareImage = nullptr;
    SceneObject* CoinAnim = nullptr;
    SceneObject* status = nullptr;
    UiText* StatusText = nullptr;
    UiText* timeRemaningtext = nullptr;
    UiText* KMHtext = nullptr;
    UiText* scoreText = nullptr;
    UiText* totalscoretext = nullptr;
    UiImage* PlayerFace = nullptr;
    UiText* usernametext = nullptr;
    SceneObject* gamestatuscanvas = nullptr;
    SceneObject* CoinImg = nullptr;
    SceneObject* scorecounttext = nullptr;
    Toggle* SirenBtn = nullptr;
    // The revive offer and the reward result panels.
    SceneObject* OneMoreChancePanel = nullptr;
    SceneObject* ReviveContinue = nullptr;
    SceneObject* ReviveWatchAD = nullptr;
    SceneObject* ReviveNoThanks = nullptr;
    UiText* ReviveText = nullptr;
    UiText* ADLoadingText = nullptr;
    SceneObject* RewardSuccessPanel = nullptr;
    SceneObject* RewardFailPanel = nullptr;
    SceneObject* RewardReviveFailPanel = nullptr;
};

GameplayHud buildGameplayHud(Engine& engine);

} // namespace skyramp::content
