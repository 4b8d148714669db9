/*
 * Declares the home screen's controller: public pointers are scene references that start out null,
 * and most public methods are button handlers. Settings behaviour is inherited from MenuSettings,
 * which gets this screen's click through an override. The five star handlers share one private
 * path that bundles the star references for RatePrompt.
 */
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/settings/MenuSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace skyramp {

class UiAnimator;
class UiImage;
class UiText;
struct Image;

// The home screen: coins, face and name, a turning sky, and the way on to the level selection,
// settings, rating, more games, the coins video, the daily reward, the profile and quitting.
class MainMenuPanel : public Component, public MenuSettings {
public:
    // Set in awake; onDestroy clears it only if it still points at the object being destroyed.
    // Check it for null before use.
    static inline MainMenuPanel* instance = nullptr;

    UiImage* PlayerFace1 = nullptr;
    UiImage* PlayerFace2 = nullptr;
    // Indexed by the saved face number, so its order must match the faces of the profile screen.
    std::vector<std::shared_ptr<const Image>> TotalFaces;
    UiText* usernametext1 = nullptr;
    UiText* usernametext2 = nullptr;
    UiText* totalscoretext1 = nullptr;
    UiText* totalscoretext2 = nullptr;
    SceneObject* ThisMainMenuPanel = nullptr;
    SceneObject* LoadingPanel = nullptr;
    SceneObject* ExitPanel = nullptr;
    SceneObject* RateUsPanel = nullptr;
    // Entry i belongs to star i+1: choosing 3 lights entries 0 to 2 here and shows entries 3 and 4
    // of the dim row.
    std::array<SceneObject*, 5> RateUsStars{};
    std::array<SceneObject*, 5> RateUsDimStars{};
    UiAnimator* RateUsAnimator = nullptr;
    SceneObject* AnimatedStars = nullptr;
    SceneObject* OpenStars = nullptr;
    SceneObject* RateNow = nullptr;
    SceneObject* RateLater = nullptr;
    SceneObject* RewardSuccessPanel = nullptr;
    SceneObject* RewardFailPanel = nullptr;
    SceneObject* DailyRewardPanel = nullptr;
    SceneObject* AvatarPanel = nullptr;
    // Factor on the running time in seconds: after ten seconds, 1.0 gives a sky rotation of 10 and
    // 2.0 gives 20.
    float SpeedMove = 1.0f;
    AudioClipRef click;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void NextBtn();
    void activeVehiclepanel();
    void exitbtnfun();
    void exityesfun();
    void exitnofun();
    void RateUsBtn();
    void star1btnfun() { chooseStars(1); }
    void star2btnfun() { chooseStars(2); }
    void star3btnfun() { chooseStars(3); }
    void star4btnfun() { chooseStars(4); }
    void star5btnfun() { chooseStars(5); }
    void RateUsNow();
    void RateUsLater();
    void SetOffRateUsStars();
    void MoreApps();
    void RewardVideoBtn();
    void RewardSuccessAndFailOk();
    void RewardBtn();
    void AvatarBtn();
    void AvatarNoBtn();
    void AvatarYesBtn();
    void AvatarActive();
    // The back key shows the quit prompt.
    void backKey();
    void clicksound();

protected:
    void SettingsClick() override { clicksound(); }

private:
    // Writing struct here also declares the type, so only code that calls or defines this needs
    // its full definition.
    struct RatePromptParts ratePrompt() const;
    void chooseStars(int k);
    void closeRatePrompt();
};

} // namespace skyramp
