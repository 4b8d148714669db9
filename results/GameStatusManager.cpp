/*
 * Turns the saved outcome of a run into the results screen. start credits the earnings, then
 * branches on the GameOver text to a failure display or a completion display; a career completion
 * may also unlock a level and pause for the rating panel. completionDisplay sets checkcomplete,
 * the gate that lets update count the numbers up in stages until it opens the coins panel and
 * shuts the gate again. The buttons leave through leaveTo or adjust the saved level first. What
 * must outlast the scene goes through saved::, while the check and lerp fields serve a single
 * showing.
 */
#include "results/GameStatusManager.h"

#include <algorithm>
#include <cmath>

#include "BuildConfig.h"
#include "core/SavedState.h"
#include "core/settings/SettingsEffects.h"
#include "menus/RatePrompt.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "results/ShiningItem.h"
#include "services/ads/RewardScreens.h"
#include "services/ads/TaviskAdsManager.h"
#include "services/analytics/CustomAnalytics.h"
#include "services/analytics/FireBaseCustomAnalytics.h"

namespace skyramp {

using settings::setVisible;

namespace {
// Truncation holds the last unit back until progress reaches 1: a target of 10 gives 9 at 0.99 and
// 10 at 1.0. The clamp lets callers go on adding time after that without passing the target.
int countedUp(int target, float progress) {
    return int(float(target) * std::clamp(progress, 0.0f, 1.0f)); // truncated
}
void setText(UiText* t, const std::string& s) {
    if (t)
        t->setText(s);
}
} // namespace

// ---- set-up --------------------------------------------------------------------------------

void GameStatusManager::awake() {
    instance = this;
    // The panels are read when the callback runs, not here, so later changes to the two fields
    // count. The callback holds this object's pointer, which is why onDestroy takes the
    // registration back.
    reward_screens::add(RewardScreen::Results, *this, [this] {
        return RewardPanels{RewardSuccessPanel, RewardFailPanel};
    });
    engine().device().setTargetFrameRate(60);
    // Any stored value other than 1 leaves the panel as the scene set it and only records the 1,
    // so the next screen hides it.
    if (saved::get(keys::CheckRateUs) == 1)
        setVisible(RateUsPanel, false);
    else
        saved::set(keys::CheckRateUs, 1);
    if (soundslider) {
        soundslider->setValue(settings::storedVolume(bgsound));
        if (bgsound)
            settings::setVolume(bgsound, soundslider->value());
    }
    settings::applyStoredQuality(nullptr, nullptr, nullptr);
    // A stored value other than 0 or 1 leaves the listener's pause state untouched.
    const int muted = saved::get(keys::Muted);
    if (muted == 0 || muted == 1)
        settings::setListenerPaused(muted == 1);
}

void GameStatusManager::onDestroy() {
    reward_screens::remove(*this);
    // A newer screen may already have put itself here in awake; only the current holder clears the
    // pointer.
    if (instance == this)
        instance = nullptr;
}

void GameStatusManager::start() {
    LevelEarning = saved::get(keys::Earning);
    LevelTiming = saved::get(keys::Time);
    LevelNetEarning = saved::saturatedSum(LevelEarning, LevelTiming);
    // The credit is stored here, ahead of any counting, so leaving the screen during the count
    // loses no coins.
    TotalEarning = saved::add(keys::TotalEarning, LevelNetEarning);
    showTotal(true);

    const std::string outcome = saved::get(keys::GameOver);
    const int level = saved::get(keys::Level);
    const bool online = engine().device().networkReachable();
    if (outcome == "TimeUp" || outcome == "Crash") {
        failureDisplay(outcome == "TimeUp" ? "TIME'S UP" : "LEVEL FAIL");
        if (online) {
            CustomAnalytics::LevelFail(level);
            FireBaseCustomAnalytics::logLevelFailed(std::to_string(level));
        }
        // Returning before completionDisplay keeps checkcomplete false, so update never overwrites
        // the zeros that failureDisplay wrote.
        return;
    }
    if (outcome != "LevelComplete")
        return;
    adSequence();
    // Free mode shows the completion but skips the level unlock, the rating count and the
    // analytics below.
    if (saved::get(keys::FreeMode) == 1) {
        completionDisplay();
        return;
    }
    checkrate += 1;
    // Only finishing the furthest unlocked level moves the limit: with 7 unlocked, completing 7
    // stores 8, while replaying 3 changes nothing.
    const int unlocked = saved::get(keys::UnlockedLevel);
    // The grid has twenty levels: completing the last one unlocks nothing further.
    if (unlocked == level && unlocked < kCareerLevels)
        saved::set(keys::UnlockedLevel, unlocked + 1);
    // checkrate starts at 0 in a new component, so a first showing adds 1. A saved count of 2
    // becomes 3, which opens the panel and starts the count again from 0.
    saved::add(keys::CountRate, checkrate);
    if (saved::get(keys::CountRate) >= 3) {
        setVisible(RateUsPanel, true);
        // The game stands still behind the rating panel; RateUsNow and RateUsLater set the scale
        // back to 1.
        engine().time().setTimeScale(0.0f);
        checkrate = 0;
        saved::set(keys::CountRate, 0);
    } else {
        setVisible(RateUsPanel, false);
    }
    completionDisplay();
    if (online) {
        CustomAnalytics::LevelComplete(level);
        FireBaseCustomAnalytics::logLevelCompleted(std::to_string(level));
    }
}

void GameStatusManager::adSequence() {
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowLargeAdmobBanner();
        ads->ShowInterstitial();
    }
}

void GameStatusManager::failureDisplay(const char* text) {
    adSequence();
    if (restartbtn)
        if (auto* shine = restartbtn->getComponent<ShiningItem>()) {
            // The material goes in before the component is enabled, so it is already there when
            // ShiningItem::onEnable runs.
            shine->material = ShiningMat;
            shine->setEnabled(true);
        }
    setVisible(nextbtn, false);
    setVisible(Star1, true);
    // A failed run earned nothing: its one star shows in the unearned shade of the empty slots.
    if (Star1 && Star1->parent())
        if (auto* slot = Star1->parent()->findChild("StarSlot"))
            if (auto* lit = Star1->getComponent<UiImage>(), *dim = slot->getComponent<UiImage>(); lit && dim)
                lit->color = dim->color;
    setVisible(Star2, false);
    setVisible(Star3, false);
    setVisible(completebtnsbar, true);
    setText(statustext, text);
    playMusic(BGMusic[1]);
    for (UiText* t : {earningtext, timertext, netearningtext})
        setText(t, "0");
}

void GameStatusManager::completionDisplay() {
    // Opens the gate for update; without it the counters and the coins panel would stay as they
    // are.
    checkcomplete = true;
    setVisible(nextbtn, true);
    startSequence(OpenStars(), "OpenStars");
    setText(statustext, "LEVEL COMPLETE");
    playMusic(BGMusic[0]);
}

void GameStatusManager::playMusic(const AudioClipRef& clip) {
    if (!bgsound)
        return;
    bgsound->clip = clip;
    bgsound->play();
}

// Reads the saved total rather than the TotalEarning field, so coins stored after start are
// included when the text is refreshed.
void GameStatusManager::showTotal(bool withDollar) {
    setText(totalearningtext, std::to_string(saved::get(keys::TotalEarning)) + (withDollar ? "$" : ""));
}

// ---- counting ------------------------------------------------------------------------------

void GameStatusManager::update() {
    if (!checkcomplete)
        return;
    const float dt = engine().time().deltaTime();
    // The counting sound's object is shown or hidden once a frame, as the last step below says:
    // hiding and showing it in one frame would restart its sound every frame.
    bool counting = countersound && countersound->activeSelf();
    // First stage. Progress grows by dt / duration, so at the default duration of 1 the count
    // takes one second of game time: earnings of 200 show 100 halfway. Earnings of 0 skip this
    // block and pass the test below at once.
    if (LevelEarning > 0) {
        lerp += dt / duration;
        MineTotal = float(countedUp(LevelEarning, lerp));
        setText(earningtext, std::to_string(int(MineTotal)));
        counting = true;
    }
    if (int(MineTotal) == LevelEarning) {
        check1 = true;
        counting = false;
    }
    // Second stage, entered in the same frame in which the first one ends. It sets counting back
    // to true, so the sound carries on between stages; the order of these blocks decides the final
    // value.
    if (check1) {
        lerp1 += dt / duration;
        MineTotalTiming = float(countedUp(LevelTiming, lerp1));
        setText(timertext, std::to_string(int(MineTotalTiming)));
        counting = true;
    }
    // This test does not wait for check1: a LevelTiming of 0 matches in the first frame, and the
    // net count then runs alongside the earnings.
    if (int(MineTotalTiming) == LevelTiming) {
        check2 = true;
        counting = false;
    }
    if (check2) {
        counting = true;
        lerp2 += dt / duration;
        TotalNetEarning = countedUp(LevelNetEarning, lerp2);
        setText(netearningtext, std::to_string(TotalNetEarning));
    }
    // The net counter runs to the full credit before the coins panel opens.
    if (check2 && TotalNetEarning >= LevelNetEarning) {
        check3 = true;
        counting = false;
    }
    if (check3) {
        setVisible(coinspanel, true);
        showTotal(true); // the credit was stored when the screen opened
        counting = false;
        // Closes the gate, so the panel opens once and later frames return at the top.
        checkcomplete = false;
    }
    setVisible(countersound, counting);
}

Sequence GameStatusManager::OpenStars() {
    co_await Wait{0.0f};
    setVisible(Star1, true);
    // The waits add up: the second star follows the first by 0.15 s, the third by 0.4 s.
    co_await Wait{0.15f};
    setVisible(Star2, true);
    co_await Wait{0.25f};
    setVisible(Star3, true);
}

// ---- rating --------------------------------------------------------------------------------

RatePromptParts GameStatusManager::ratePrompt() const {
    // Positional initialisation: the order must match the members of RatePromptParts.
    return {RateUsStars, RateUsDimStars, RateNow, RateLater, RateUsAnimator, AnimatedStars, OpenNonAnimStars};
}

void GameStatusManager::rateStars(int k) {
    clicksound();
    chooseRating(ratePrompt(), k);
}

void GameStatusManager::resetRatePanel() {
    setVisible(RateUsPanel, false);
    resetRatePrompt(ratePrompt());
}

void GameStatusManager::RateUsNow() {
    clicksound();
    engine().device().openLink(build::kStoreUrl);
    saved::set(keys::CheckRateUs, 1);
    resetRatePanel();
    engine().time().setTimeScale(1.0f);
    SetOffRateUsStars();
}

void GameStatusManager::RateUsLater() {
    engine().time().setTimeScale(1.0f);
    clicksound();
    resetRatePanel();
    checkrate = 0;
    SetOffRateUsStars();
}

void GameStatusManager::SetOffRateUsStars() {
    for (SceneObject* s : RateUsStars)
        setVisible(s, false);
}

// ---- navigation ----------------------------------------------------------------------------

Sequence GameStatusManager::loadAfter(std::string scene) {
    // The scene name is a by-value parameter because the sequence outlives the call that started
    // it; a reference to the caller's temporary string would dangle after this wait.
    co_await Wait{2.0f};
    engine().loadScene(scene);
}

// With clickFirst the click, the hiding of the coins panel and the return to normal time happen
// here, before the delayed load begins. nextbtnfun passes false and hides the coins panel itself
// where it needs to.
void GameStatusManager::leaveTo(const char* scene, bool clickFirst) {
    if (clickFirst) {
        clicksound();
        setVisible(coinspanel, false);
        engine().time().setTimeScale(1.0f);
    }
    setVisible(loadingpanel, true);
    startSequence(loadAfter(scene), "leave");
}

void GameStatusManager::newrestartbtnfun() {
    leaveTo("GameplayPanel", true);
}
void GameStatusManager::homebtnfun() {
    leaveTo("MainMenuPanel", true);
}
void GameStatusManager::Garagebtnfun() {
    leaveTo("VehiclePanel", true);
}

int GameStatusManager::randomLevel() {
    int r = engine().random().range(1, kRandomLevelMax + 1);
    engine().log().info("check Ramdom Val" + std::to_string(r));
    engine().log().info("check Level" + std::to_string(saved::get(keys::Level)));
    return r;
}

void GameStatusManager::nextbtnfun() {
    if (saved::get(keys::FreeMode) == 1) {
        leaveTo("LevelPanel", false);
        return;
    }
    checknext += 1;
    // Works like the rating count: a new component adds 1, so a saved 2 becomes 3 and the advance
    // below goes to LevelPanel instead of straight into GameplayPanel.
    saved::add(keys::CountNext, checknext);
    setVisible(coinspanel, false);
    const int level = saved::get(keys::Level);
    // Level 20 has no next level: it leads to a random level, as the random flag does.
    if (level < kCareerLevels && saved::get(keys::RamdomLevels) != 1) {
        // Leaving level 19 still stores level 20, but sets the flag, so presses after that take
        // the random branch.
        if (level == 19)
            saved::set(keys::RamdomLevels, 1);
        saved::set(keys::Level, level + 1);
        if (saved::get(keys::CountNext) >= 3) {
            saved::set(keys::CountNext, 0);
            leaveTo("LevelPanel", false);
        } else {
            leaveTo("GameplayPanel", false);
        }
        return;
    }
    saved::set(keys::Level, randomLevel());
    leaveTo("GameplayPanel", false);
}

// ---- rewarded video ------------------------------------------------------------------------

void GameStatusManager::RewardVideoBtn() {
    clicksound();
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowAdmobRewarded(RewardType::STORE_COINS);
}

void GameStatusManager::RewardSuccessOk() {
    clicksound();
    setVisible(RewardSuccessPanel, false);
    // Refreshes the total from the saved state, this time without the dollar sign.
    showTotal(false);
}

void GameStatusManager::RewardFailOk() {
    clicksound();
    setVisible(RewardFailPanel, false);
}

void GameStatusManager::clicksound() {
    if (auto* source = gameObject().getComponent<AudioSource>())
        source->playOneShot(click);
}

} // namespace skyramp
