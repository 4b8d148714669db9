/*
 * Runs the main menu scene. start applies the saved face, name and settings, and update turns the
 * sky and keeps the coin texts current. The button handlers open and close panels over or instead
 * of the menu, or show the loading panel and change scene after a delay. NextBtn leads to level
 * selection and AvatarYesBtn to the profile screen. The rating handlers pass the prompt's scene
 * objects to the shared rating functions through ratePrompt.
 */
#include "menus/MainMenuPanel.h"

#include "BuildConfig.h"
#include "core/SavedState.h"
#include "menus/RatePrompt.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/ads/RewardScreens.h"
#include "services/ads/TaviskAdsManager.h"
#include "services/analytics/CustomAnalytics.h"

namespace skyramp {

using settings::setVisible;

void MainMenuPanel::awake() {
    instance = this;
    engine().device().setTargetFrameRate(60);
    // The callback captures this and reads the two panel pointers when it is called, not now.
    // onDestroy must therefore remove the registration, or the callback would outlive the object
    // it points to.
    reward_screens::add(RewardScreen::MainMenu, *this, [this] {
        return RewardPanels{RewardSuccessPanel, RewardFailPanel};
    });
}

void MainMenuPanel::onDestroy() {
    reward_screens::remove(*this);
    if (instance == this)
        instance = nullptr;
}

void MainMenuPanel::start() {
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowBSmallAdmobBanner();
        ads->ShowInterstitial();
    }
    const int face = saved::get(keys::Face);
    // A stored face outside the list keeps the pictures the scene came with.
    if (face >= 0 && face < int(TotalFaces.size()))
        for (UiImage* image : {PlayerFace1, PlayerFace2})
            if (image)
                image->sprite = TotalFaces[size_t(face)];
    if (engine().device().networkReachable())
        CustomAnalytics::MainMenu("MainMenu");
    engine().device().setScreenNeverSleeps(true);
    applySavedSettings();
    if (saved::get(keys::MyName) == 1)
        for (UiText* t : {usernametext1, usernametext2})
            if (t)
                t->setText(saved::get(keys::AvatarName));
}

void MainMenuPanel::update() {
    // The angle comes from the total time instead of being added up per frame, so the frame rate
    // does not affect the speed. With SpeedMove at 2, a time of 30 gives 60. A scene without a sky
    // is skipped.
    if (MaterialPtr sky = RenderSystem::skyOf(engine()))
        sky->setFloat("_Rotation", float(engine().time().time()) * SpeedMove);
    musicFollowsSlider();
    const std::string coins = std::to_string(saved::get(keys::TotalEarning)) + "$";
    for (UiText* t : {totalscoretext1, totalscoretext2})
        if (t)
            t->setText(coins);
}

// Lays the exit question over the menu, which stays visible, whereas exitbtnfun hides it.
// exitnofun suits both cases, as it shows the menu again either way.
void MainMenuPanel::backKey() {
    setVisible(ExitPanel, true);
}

void MainMenuPanel::clicksound() {
    if (auto* source = gameObject().getComponent<AudioSource>())
        source->playOneShot(click);
}

void MainMenuPanel::NextBtn() {
    setVisible(LoadingPanel, true);
    // This form of invoke carries its own callback, so the name needs no registerMethod call.
    invoke(
        "activeVehiclepanel", [this] { activeVehiclepanel(); }, 2.0f);
}

// Despite its name this opens LevelPanel; the vehicle scene comes later, after a level and
// location are chosen there.
void MainMenuPanel::activeVehiclepanel() {
    engine().loadScene("LevelPanel");
}

void MainMenuPanel::exitbtnfun() {
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowLargeAdmobBanner();
    }
    clicksound();
    setVisible(ExitPanel, true);
    setVisible(ThisMainMenuPanel, false);
}

void MainMenuPanel::exityesfun() {
    clicksound();
    engine().device().quit();
}

void MainMenuPanel::exitnofun() {
    clicksound();
    setVisible(ExitPanel, false);
    setVisible(ThisMainMenuPanel, true);
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowBSmallAdmobBanner();
    }
}

void MainMenuPanel::RateUsBtn() {
    clicksound();
    setVisible(RateUsPanel, true);
}

// The values fill RatePromptParts by position, so their order must follow its fields. Several
// neighbours share a type, such as RateNow and RateLater, and swapping them would still compile.
RatePromptParts MainMenuPanel::ratePrompt() const {
    return {RateUsStars, RateUsDimStars, RateNow, RateLater, RateUsAnimator, AnimatedStars, OpenStars};
}

// k counts from 1: choosing 3 lights three stars and offers the later button, choosing 4 offers
// rate-now.
void MainMenuPanel::chooseStars(int k) {
    clicksound();
    chooseRating(ratePrompt(), k);
}

// Both ways out of the prompt end here, so it is reset whichever button closed it.
void MainMenuPanel::closeRatePrompt() {
    setVisible(RateUsPanel, false);
    resetRatePrompt(ratePrompt());
}

void MainMenuPanel::RateUsNow() {
    clicksound();
    engine().device().openLink(build::kStoreUrl);
    closeRatePrompt();
}

void MainMenuPanel::RateUsLater() {
    clicksound();
    closeRatePrompt();
}

void MainMenuPanel::SetOffRateUsStars() {
    for (SceneObject* s : RateUsStars)
        setVisible(s, false);
}

void MainMenuPanel::MoreApps() {
    clicksound();
    engine().device().openLink(build::kDeveloperUrl);
}

void MainMenuPanel::RewardVideoBtn() {
    clicksound();
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowAdmobRewarded(RewardType::STORE_COINS);
}

// Serves the OK button of both outcomes; hiding both panels saves it from knowing which one was
// open.
void MainMenuPanel::RewardSuccessAndFailOk() {
    clicksound();
    setVisible(RewardSuccessPanel, false);
    setVisible(RewardFailPanel, false);
}

// The daily reward takes the menu's place, unlike the avatar question, which opens on top of it.
void MainMenuPanel::RewardBtn() {
    clicksound();
    setVisible(DailyRewardPanel, true);
    setVisible(ThisMainMenuPanel, false);
}

void MainMenuPanel::AvatarBtn() {
    clicksound();
    setVisible(AvatarPanel, true);
}

void MainMenuPanel::AvatarNoBtn() {
    clicksound();
    setVisible(AvatarPanel, false);
}

void MainMenuPanel::AvatarYesBtn() {
    clicksound();
    setVisible(LoadingPanel, true);
    invoke(
        "AvatarActive", [this] { AvatarActive(); }, 3.0f);
}

void MainMenuPanel::AvatarActive() {
    engine().loadScene("ProfilePanel");
}

} // namespace skyramp
