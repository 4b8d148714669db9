/*
 * Runs the level selection scene. awake restores sound, face and unlocked count from the saved
 * state and dresses the grid with them; start adds the ads, the extra buttons and the player's
 * name, and update redraws the balance. From then on button handlers swap panels and store the
 * choice. The career path runs through careermodefun, LoadLevel and chooseLocation to
 * VehiclePanel, while FreeModeBtn goes directly to GameplayPanel. Scene changes wait behind the
 * loading panel, either in a sequence or through invoke by a name that awake must have registered.
 */
#include "menus/Levelselection.h"

#include <algorithm>
#include <string>

#include "BuildConfig.h"
#include "core/RunTimes.h"
#include "core/SavedState.h"
#include "core/settings/SettingsEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "services/ads/TaviskAdsManager.h"
#include "services/analytics/CustomAnalytics.h"
#include "services/analytics/FireBaseCustomAnalytics.h"
#include "services/share/NativeShareScrript.h"

namespace skyramp {

using settings::setVisible;

namespace {

// Looks an entry up by index and gives null outside the list, so callers can use a level index
// without knowing how many entries the scene filled in.
template <typename T> T* entry(const std::vector<T*>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

void setText(UiText* t, const std::string& s) {
    if (t)
        t->setText(s);
}

} // namespace

// ---- set-up --------------------------------------------------------------------------------

// Each tile shows the best time of a finished level; a level never finished shows none.
void Levelselection::showBestTimes() {
    // Tile indices start at 0 and level numbers at 1, so entry 0 asks for the time of level 1. The
    // second bound keeps a longer list from asking for levels that have no key.
    for (int i = 0; i < int(TotalBestTimes.size()) && i < keys::kCareerLevelCount; ++i) {
        UiText* text = TotalBestTimes[size_t(i)];
        if (!text)
            continue;
        const float best = saved::get(keys::bestTime(i + 1));
        text->setText(best > 0.0f ? "BEST " + runTimeText(best) : "");
        setVisible(&text->gameObject(), best > 0.0f);
    }
}

void Levelselection::awake() {
    if (soundslider) {
        // The slider is set first and the volume is then taken from it, so the music plays at what
        // the slider really holds. Without a slider the volume is left alone here.
        soundslider->setValue(settings::storedVolume(bgsound));
        if (bgsound)
            settings::setVolume(bgsound, soundslider->value());
    }
    settings::applyStoredQuality(nullptr, nullptr, nullptr);
    const int muted = saved::get(keys::Muted);
    // A stored value other than 0 or 1 leaves the listener as it is.
    if (muted == 0 || muted == 1)
        settings::setListenerPaused(muted == 1);

    instance = this;

    const int face = saved::get(keys::Face);
    if (face >= 0 && face < int(totalface.size()))
        for (UiImage* profile : {UserProfile1, UserProfile2})
            if (profile)
                profile->sprite = totalface[size_t(face)];

    // A save without progress gets level 1 opened, and the 1 is written back so that later readers
    // of the key find it too.
    if (saved::get(keys::UnlockedLevel) == 0)
        saved::set(keys::UnlockedLevel, 1);
    // The results screen can raise the value past the last level; the grid holds twenty, so
    // anything beyond reads as every level open.
    unlocklevelnum = std::clamp(saved::get(keys::UnlockedLevel), 1, kCareerLevels);
    // Zero-based index of the newest open level. A saved 7 gives pos 6: locks 0 to 6 are hidden
    // and marker 6 is lit. A saved 23 is held to 20 and gives pos 19.
    pos = unlocklevelnum - 1;
    levelnum = 1;

    for (int i = 0; i < unlocklevelnum; ++i)
        setVisible(entry(TotalLocks, i), false);
    showBestTimes();

    // All markers go dark first, so that just the one at pos is left showing whatever the scene
    // had switched on.
    for (SceneObject* marker : TotalLevelsAnim)
        setVisible(marker, false);
    setVisible(entry(TotalLevelsAnim, pos), true);
    if (Button* newest = entry(totallevels, pos))
        if (auto* pulse = newest->gameObject().getComponent<UiAnimator>())
            pulse->setEnabled(true);

    // Brings the newest open level into view. If X_Axis has no entry for it, the strip stays where
    // the scene placed it.
    if (totallevelrect && pos >= 0 && pos < int(X_Axis.size()))
        totallevelrect->anchoredPosition = {X_Axis[size_t(pos)], 0.0f};

    // AvatarYesBtn and chooseLocation pass nothing but these names to invoke, so the strings must
    // match theirs exactly.
    registerMethod("AvatarActive", [this] { AvatarActive(); });
    registerMethod("ActiveGamePlay", [this] { ActiveGamePlay(); });
}

// The check matters when another instance has already taken the pointer in its own awake:
// destroying the older one must not clear it.
void Levelselection::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void Levelselection::start() {
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowInterstitial();
        ads->ShowBSmallAdmobBanner();
    }
    // Reads the stored number, not the clamped copy. A value of 20 already counts, so the buttons
    // appear once the last level is open, finished or not.
    if (saved::get(keys::UnlockedLevel) >= kCareerLevels)
        for (SceneObject* button : {RateUs, MoreApp, Share})
            setVisible(button, true);
    if (saved::get(keys::MyName) == 1) {
        const std::string name = saved::get(keys::AvatarName);
        setText(usernametext, name);
        setText(usernametext1, name);
    }
}

// The balance is read afresh on each update, so a change made elsewhere shows up without any
// notification.
void Levelselection::update() {
    const std::string balance = std::to_string(saved::get(keys::TotalEarning)) + "$";
    setText(totalscoremodetext, balance);
    setText(totalscoreleveltext, balance);
}

// ---- modes ---------------------------------------------------------------------------------

void Levelselection::careermodefun() {
    clicksound();
    // The flag stays in the saved state between visits, so both modes must write it: 0 here, 1 in
    // FreeModeBtn.
    saved::set(keys::FreeMode, 0);
    setVisible(modespanel, false);
    setVisible(levelspanel, true);
}

// Suspends for two seconds while the loading panel set by FreeModeBtn is in view, then starts the
// load.
Sequence Levelselection::freemodeactive() {
    co_await Wait{2.0f};
    engine().loadSceneAsync("GameplayPanel");
}

void Levelselection::FreeModeBtn() {
    clicksound();
    saved::set(keys::FreeMode, 1);
    setVisible(loadingpanel, true);
    startSequence(freemodeactive(), "freemodeactive");
    if (engine().device().networkReachable())
        FireBaseCustomAnalytics::logLevelStartedFree("FreeMode");
    showLargeBannerOnly();
}

void Levelselection::multiplayerfun() {
    clicksound();
    setVisible(lockpanel, true);
}

void Levelselection::lockokfun() {
    clicksound();
    setVisible(lockpanel, false);
}

void Levelselection::Lock2Btn() {
    clicksound();
    setVisible(lockpanel2, true);
}

void Levelselection::Lock2OkBtn() {
    clicksound();
    setVisible(lockpanel2, false);
}

Sequence Levelselection::levelactive() {
    co_await Wait{2.0f};
    engine().loadSceneAsync("MainMenuPanel");
}

void Levelselection::modesbackfun() {
    clicksound();
    setVisible(loadingpanel, true);
    showLargeBannerOnly();
    startSequence(levelactive(), "levelactive");
}

// ---- level grid ----------------------------------------------------------------------------

void Levelselection::LoadLevel(int activelevel) {
    clicksound();
    levelnum = activelevel;
    saved::set(keys::Level, activelevel); // also for a locked level; the next open tap overwrites it
    // With seven levels open, 7 passes and 8 stops here: the grid stays in view and neither
    // analytics nor an ad is triggered.
    if (activelevel > unlocklevelnum)
        return;
    if (engine().device().networkReachable()) {
        CustomAnalytics::LevelStarted(activelevel);
        FireBaseCustomAnalytics::logLevelStarted(std::to_string(activelevel));
    }
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowInterstitial();
    setVisible(locationmodespanel, true);
    setVisible(levelspanel, false);
}

void Levelselection::levelbackfun() {
    clicksound();
    setVisible(modespanel, true);
    setVisible(levelspanel, false);
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowInterstitial();
}

// ---- locations -----------------------------------------------------------------------------

void Levelselection::BackToLevels() {
    clicksound();
    setVisible(locationmodespanel, false);
    setVisible(levelspanel, true);
}

// Common end of the four location buttons, which pass 0 to 3. The index is saved before the
// delayed scene change, because the next scene can learn the choice from the saved state alone.
void Levelselection::chooseLocation(int index) {
    clicksound();
    LocatoinIndex = index;
    saved::set(keys::LocationMode, index);
    setVisible(loadingpanel, true);
    invoke("ActiveGamePlay", 2.0f);
    showLargeBannerOnly();
}

void Levelselection::ActiveGamePlay() {
    engine().loadScene("VehiclePanel");
}

// ---- profile, links and sharing ------------------------------------------------------------

void Levelselection::AvatarBtn() {
    clicksound();
    setVisible(AvatarPanel, true);
}

void Levelselection::AvatarNoBtn() {
    clicksound();
    setVisible(AvatarPanel, false);
}

void Levelselection::AvatarYesBtn() {
    clicksound();
    setVisible(loadingpanel, true);
    invoke("AvatarActive", 3.0f);
}

void Levelselection::AvatarActive() {
    engine().loadScene("ProfilePanel");
}

void Levelselection::RateUsBtn() {
    engine().device().openLink(build::kStoreUrl);
}

void Levelselection::MoreAppBtn() {
    engine().device().openLink(build::kDeveloperUrl);
}

void Levelselection::ProfileBtn() {
    engine().device().openLink("");
}

void Levelselection::ShareBtn() {
    clicksound();
    // The Share button's own object carries the sharing component; if either is absent, the tap
    // just clicks.
    if (Share)
        if (auto* share = Share->getComponent<NativeShareScrript>())
            share->shareImage();
}

void Levelselection::clicksound() {
    if (auto* source = gameObject().getComponent<AudioSource>())
        source->playOneShot(click);
}

// The hide calls have to come before the show call, since hiding the large banner afterwards would
// take away the one just requested.
void Levelselection::showLargeBannerOnly() {
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowLargeAdmobBanner();
    }
}

} // namespace skyramp
