/*
 * Runs the game's ads through one surviving component that loads and shows banners, interstitials
 * and rewarded videos and pays what a watched video earned. A show request first checks the
 * network, then CheckInitialization, then whether the ad has loaded; a request that fails a check
 * is dropped, not queued. Banner load handlers raise bannerOnce and bannerOnce2, which the show
 * and hide methods read. A rewarded video stores its reward kind before it is shown, and the
 * network's earned event later reads that kind back to pay it. Interstitials are also paced by
 * seconds of actual driving, which update() collects.
 */
#include "services/ads/TaviskAdsManager.h"

#include <utility>

#include <BuildConfig.h>

#include "core/DrivingRun.h"
#include "core/SavedState.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"
#include "services/ads/PreferenceManager.h"
#include "services/ads/RewardScreens.h"

namespace skyramp {

namespace {
// Added to TotalEarning for one STORE_COINS video, so a balance of 1200 becomes 1500.
constexpr int kStoreCoinsReward = 300;

// A screen may leave a panel unset, as reviveFail is outside the driving scene, so null is skipped
// here rather than at each call.
void showPanel(SceneObject* panel) {
    if (panel)
        panel->show();
}
} // namespace

// ---- life ----------------------------------------------------------------------------------

void TaviskAdsManager::awake() {
    // A scene that holds its own copy of this object would otherwise replace the manager whose ads
    // are already loaded.
    if (Instance && Instance != this) {
        engine().destroy(&gameObject()); // one manager for the whole run: the first one
        return;
    }
    Instance = this;
    gameObject().dontDestroyOnLoad();
    // InitializeAds, first reached from start(), creates the ads with these ids, so they have to
    // be swapped before that.
    if (UseTestAds) {
        admob_BannerID = build::admob_TestBannerID;
        admob_InterID = build::admob_TestInterID;
    }
}

void TaviskAdsManager::start() {
    // destroy() does not stop this call from arriving, and a duplicate must not start the networks
    // a second time.
    if (Instance != this)
        return; // a duplicate on its way out
    bannerOnce = false;
    bannerOnce2 = false;
    if (IsInternetConnection()) {
        InitializeAds();
        Init_Firebase();
    } else {
        // The networks start on the first show request made online; analytics wait for the
        // next run.
        isAdsInitialized = false;
    }
}

void TaviskAdsManager::update() {
    DrivingRun* driving = DrivingRun::alive();
    // A zero time scale is a pause and earns no play time, so waiting in a paused run does not
    // bring the next interstitial closer.
    if (!driving || !driving->controlsShown() || engine().time().timeScale() <= 0.0f)
        return;
    // Unscaled time counts real seconds: ten seconds of driving at half speed add 10, not 5.
    PlayedFor(engine().time().unscaledDeltaTime());
}

void TaviskAdsManager::PlayedFor(double seconds) {
    // Set whatever the amount, so even a call with zero seconds ends the ad-free time before the
    // first drive.
    driveBegun_ = true;
    playSeconds_ += seconds;
}

void TaviskAdsManager::onDestroy() {
    // A duplicate being destroyed must leave the pointer to the first manager in place.
    if (Instance == this)
        Instance = nullptr;
}

bool TaviskAdsManager::IsInternetConnection() {
    // Asked afresh on each call; the field only keeps the last answer.
    isInternetAvailable = engine().device().networkReachable();
    return isInternetAvailable;
}

void TaviskAdsManager::InitializeAds() {
    // Without the secondary network nothing starts and isAdsInitialized stays false, so the next
    // CheckInitialization tries again.
    if (!secondary())
        return;
    InitVantorAds();
    PrimaryAdNetwork* network = primary();
    if (!network)
        return;
    network->initialize(admob_AppID);
    LoadRewardedVideo();
    // Banners that have already loaded are kept when initialization runs again; only those still
    // missing are requested.
    if (!bannerOnce)
        RequestBanner();
    if (!bannerOnce2)
        RequestLargeBanner();
    RequestInterstitial();
    isAdsInitialized = true;
}

void TaviskAdsManager::InitVantorAds() {
    if (SecondaryAdNetwork* network = secondary())
        network->initialize(vantorID, UseTestAds);
}

// Runs as a sequence because the work resumes on a later frame, and start() must not wait for it.
void TaviskAdsManager::Init_Firebase() {
    startSequence(checkAndFixDependencies(), "Init_Firebase");
}

Sequence TaviskAdsManager::checkAndFixDependencies() {
    // The cloud service's dependency check finishes on a later frame; collection is switched
    // on whatever it found.
    co_await NextFrame{};
    if (auto* analytics = engine().system<AnalyticsSystem>())
        analytics->cloudService().setCollectionEnabled(true);
}

// Has a side effect: when the networks are not up it starts them and still returns false, because
// nothing can have been loaded for this request. The next call passes once InitializeAds has
// reached its end.
bool TaviskAdsManager::CheckInitialization() {
    if (isAdsInitialized)
        return true;
    InitializeAds(); // the request that found the networks asleep is dropped
    return false;
}

// ---- banners -------------------------------------------------------------------------------

void TaviskAdsManager::RequestBanner() {
    // The old view is moved in and the result stored back, so with no network installed the same
    // view simply returns. Both small views share one load handler and one flag.
    smallBannerView = makeBanner(std::move(smallBannerView), AdSize::Banner, AdPosition::Top,
                                 &TaviskAdsManager::HandleAdLoaded);
    smallBannerViewB = makeBanner(std::move(smallBannerViewB), AdSize::Banner, AdPosition::BottomLeft,
                                  &TaviskAdsManager::HandleAdLoaded);
}

void TaviskAdsManager::RequestLargeBanner() {
    largeBannerView = makeBanner(std::move(largeBannerView), AdSize::MediumRectangle, AdPosition::BottomLeft,
                                 &TaviskAdsManager::HandleLargeBannerAdLoaded);
}

// A repeated request replaces a view rather than only destroying it: the old view goes (its
// pending load with it), a fresh one is made and loaded, so no destroyed view is ever asked to
// show and the banner still comes when a screen wants it. The fresh view keeps the old one's
// place on screen: hidden unless the old one was showing.
std::unique_ptr<BannerView> TaviskAdsManager::makeBanner(std::unique_ptr<BannerView> previous, AdSize size,
                                                         AdPosition position,
                                                         void (TaviskAdsManager::*loaded)()) {
    PrimaryAdNetwork* network = primary();
    if (!network)
        return previous;
    // False when there is no previous view; a first view is hidden by its load handler instead,
    // while the matching bannerOnce flag is still down.
    const bool keepHidden = previous && !previous->isShowing();
    previous.reset();
    std::unique_ptr<BannerView> view = network->createBanner(admob_BannerID, size, position);
    // The handler is bound before loadAd so that the load event cannot be missed.
    view->onAdLoaded = [this, loaded] { (this->*loaded)(); };
    if (keepHidden)
        view->hide();
    view->loadAd(CreateAdRequest());
    return view;
}

void TaviskAdsManager::RequestingBanner() {
    // Does nothing once a small banner has loaded. A call made while the first load is still
    // pending replaces both views and starts their loads over.
    if (!bannerOnce)
        RequestBanner();
}

void TaviskAdsManager::RequestingMediumBanner() {
    if (!bannerOnce2)
        RequestLargeBanner();
}

void TaviskAdsManager::HandleAdLoaded() {
    // The first small banner to arrive hides both views, so neither appears before a screen asks
    // for it. Later loads find the flag up and leave visibility as the screens set it.
    if (!bannerOnce) {
        if (smallBannerView)
            smallBannerView->hide();
        if (smallBannerViewB)
            smallBannerViewB->hide();
    }
    bannerOnce = true;
}

void TaviskAdsManager::HandleLargeBannerAdLoaded() {
    // Same rule as for the small banners: only the first load hides the view.
    if (!bannerOnce2 && largeBannerView)
        largeBannerView->hide();
    bannerOnce2 = true;
}

void TaviskAdsManager::ShowSmallAdmobBanner() {
    // The order matters: offline, the first test ends the request before CheckInitialization can
    // try to start the networks.
    if (!IsInternetConnection() || !CheckInitialization())
        return;
    if (bannerOnce && smallBannerView)
        smallBannerView->show();
}

void TaviskAdsManager::ShowBSmallAdmobBanner() {
    if (!IsInternetConnection() || !CheckInitialization())
        return;
    if (bannerOnce && smallBannerViewB)
        smallBannerViewB->show();
}

void TaviskAdsManager::ShowLargeAdmobBanner() {
    if (!IsInternetConnection() || !CheckInitialization())
        return;
    if (bannerOnce2 && largeBannerView)
        largeBannerView->show();
}

void TaviskAdsManager::HideSmallAdmobBanner() {
    // Before any small banner has loaded there is nothing to hide; the flag stays down, and
    // HandleAdLoaded hides the views when they arrive.
    if (bannerOnce && CheckInitialization()) {
        if (smallBannerView)
            smallBannerView->hide();
        if (smallBannerViewB)
            smallBannerViewB->hide();
    } else {
        bannerOnce = false;
    }
}

void TaviskAdsManager::HideLargeAdmobBanner() {
    if (bannerOnce2 && CheckInitialization()) {
        if (largeBannerView)
            largeBannerView->hide();
    } else {
        bannerOnce2 = false;
    }
}

// ---- full-screen ads -----------------------------------------------------------------------

void TaviskAdsManager::RequestInterstitial() {
    PrimaryAdNetwork* network = primary();
    if (!network)
        return;
    interstitial = network->createInterstitial(admob_InterID);
    interstitial->loadAd(CreateAdRequest());
}

bool TaviskAdsManager::ShowInterstitial() {
    if (!IsInternetConnection() || !CheckInitialization())
        return false;
    if (!interstitial || !interstitial->isLoaded())
        return false;
    // Asked last, so the log line means a loaded ad was held back. That ad is kept and can be
    // shown at a later request.
    if (!interstitialDue()) {
        log("QV >> Admob:inter:HeldBack");
        return false;
    }
    interstitial->show();
    // Stamped in play seconds, not clock time, and only when an ad is really shown, so a refused
    // request does not restart the interval.
    lastInterstitialAt_ = playSeconds_;
    RequestInterstitial(); // the next one loads while this one is on screen
    return true;
}

bool TaviskAdsManager::interstitialDue() const {
    if (!driveBegun_)
        return false;
    // With no interstitial shown yet, one is due as soon as driving has begun. After one at 40
    // play seconds and an interval of 90, the next is due from 130.
    return !lastInterstitialAt_ || playSeconds_ - *lastInterstitialAt_ >= InterstitialInterval;
}

void TaviskAdsManager::VantorAdmob(bool showVantor, bool showInterstitial, delayFunCall delayfun) {
    // The callback runs once, right after the show request, not when the ad closes.
    if (showInterstitial) {
        // Takes precedence when both flags are set. The result is ignored: the secondary ad is not
        // tried after a refusal, and the callback below runs either way, so the caller's flow
        // continues without an ad.
        ShowInterstitial();
    } else if (showVantor) {
        if (SecondaryAdNetwork* network = secondary(); network && network->isReady())
            network->show();
    }
    if (delayfun)
        delayfun();
}

// ---- rewarded videos -----------------------------------------------------------------------

void TaviskAdsManager::LoadRewardedVideo() {
    log(std::string("QV >> Admob:rad:isLoading:") + (isRewardedLoading ? "True" : "False"));
    // One load at a time: a second request would replace rewardedAd and lose the load in progress.
    if (isRewardedLoading)
        return;
    PrimaryAdNetwork* network = primary();
    if (!network)
        return;
    // Each ad object serves one load and one show, so a new one is made and given its handlers
    // before loading starts.
    rewardedAd = network->createRewarded(RewardedAdKey);
    rewardedAd->onAdLoaded = [this] { HandleRewardedAdLoaded(); };
    rewardedAd->onAdFailedToLoad = [this](const AdError& e) { HandleRewardedAdFailedToLoad(e); };
    rewardedAd->onAdOpening = [this] { HandleRewardedAdOpening(); };
    rewardedAd->onAdFailedToShow = [this](const AdError& e) { HandleRewardedAdFailedToShow(e); };
    rewardedAd->onUserEarnedReward = [this](const AdReward& r) { HandleUserEarnedReward(r); };
    rewardedAd->onAdClosed = [this] { HandleRewardedAdClosed(); };
    log("QV >> Admob:rad:Request");
    rewardedAd->loadAd(CreateAdRequest());
    // Lowered again by the loaded, failed, opening and closed handlers; left up, it would block
    // every later load.
    isRewardedLoading = true;
}

bool TaviskAdsManager::IsAdmobRewardedAdReady() const {
    return rewardedAd && rewardedAd->isLoaded();
}

void TaviskAdsManager::ShowAdmobRewarded(RewardType _reward) {
    if (IsAdmobRewardedAdReady()) {
        ShowAdmobRewardedVideo(_reward);
        return;
    }
    // Not remembered: the player asks again once the video has loaded. Should that load fail,
    // the results screen says so, as the main menu does.
    log("QV >> Admob:rAd:NotLoaded:CheckVantorRad");
    // Set before the load call and also when a load is already running: LoadRewardedVideo then
    // returns at once, and the flag applies to the outcome of that earlier load.
    askedWithoutVideo_ = true;
    LoadRewardedVideo();
}

void TaviskAdsManager::ShowAdmobRewardedVideo(RewardType _reward) {
    // Must be stored before the video is shown, because HandleRewardsGiven learns what to pay only
    // from this value.
    PreferenceManager::SetRewardStatus(_reward);
    if (rewardedAd)
        rewardedAd->show();
}

void TaviskAdsManager::HandleRewardedAdLoaded() {
    log("QV >> Admob:rad:Loaded");
    isRewardedLoading = false;
    askedWithoutVideo_ = false;
}

void TaviskAdsManager::HandleRewardedAdFailedToLoad(const AdError&) {
    isRewardedLoading = false;
    // The main menu reports any failed load, including those nobody asked for. No retry starts
    // here; the next ShowAdmobRewarded begins one.
    if (auto menu = reward_screens::alive(RewardScreen::MainMenu))
        showPanel(menu->fail);
    // Read and cleared in one step, so one request leads to at most one failure panel on the
    // results screen.
    if (std::exchange(askedWithoutVideo_, false))
        if (auto results = reward_screens::alive(RewardScreen::Results))
            showPanel(results->fail);
    log("QV >> Admob:rad:isLoading:False");
}

void TaviskAdsManager::HandleRewardedAdOpening() {
    isRewardedLoading = false;
    isRewardedShowing = true;
    log("QV >> Admob:rad:Displaying");
}

void TaviskAdsManager::HandleRewardedAdFailedToShow(const AdError& error) {
    isRewardedLoading = false;
    isRewardedShowing = false;
    // The stored reward kind is not consulted: whichever screens are alive show their failure
    // panels, and the driving scene shows both of its own.
    for (RewardScreen screen : {RewardScreen::MainMenu, RewardScreen::Results})
        if (auto panels = reward_screens::alive(screen))
            showPanel(panels->fail);
    if (auto driving = reward_screens::alive(RewardScreen::Driving)) {
        showPanel(driving->reviveFail);
        showPanel(driving->fail);
    }
    log("QV >> Admob:rad:ShowError: " + error.message);
}

void TaviskAdsManager::HandleUserEarnedReward(const AdReward&) {
    // Payment hangs on this event alone; closing the video pays nothing.
    HandleRewardsGiven();
    log("QV >> Admob:rad:RewardGiven");
}

void TaviskAdsManager::HandleRewardedAdClosed() {
    isRewardedLoading = false;
    isRewardedShowing = false;
    log("QV >> Admob:rad:Closed");
    LoadRewardedVideo(); // the next video loads at once
}

void TaviskAdsManager::HandleRewardsGiven() {
    // The stored kind, not the screen's: the scene that asked may be gone by now.
    switch (PreferenceManager::GetRewardStatus()) {
    case RewardType::STORE_COINS:
        log("QV >> STORE_COINS has been rewarded");
        for (RewardScreen screen : {RewardScreen::MainMenu, RewardScreen::Results, RewardScreen::Driving})
            if (auto panels = reward_screens::alive(screen))
                showPanel(panels->success);
        // Outside the loop, so the coins are added once however many screens show the success
        // panel, and also when none is alive.
        saved::add(keys::TotalEarning, kStoreCoinsReward);
        break;
    case RewardType::UNLOCK_SKINS:
        log("QV >> UNLOCK_SKINS has been rewarded");
        break;
    case RewardType::UNLOCK_MASK:
        log("QV >> UNLOCK_MASK has been rewarded");
        break;
    case RewardType::REVIVE:
        // The run may have ended while the video played; with none alive there is nothing to
        // revive.
        if (DrivingRun* driving = DrivingRun::alive())
            driving->ReviveRewardFun();
        log("QV >> REVIVE has been rewarded");
        break;
    }
}

// ---- helpers -------------------------------------------------------------------------------

PrimaryAdNetwork* TaviskAdsManager::primary() const {
    // Looked up on each call and null when no such network is installed, which callers test before
    // use.
    return engine().system<PrimaryAdNetwork>();
}

SecondaryAdNetwork* TaviskAdsManager::secondary() const {
    return engine().system<SecondaryAdNetwork>();
}

void TaviskAdsManager::log(const std::string& line) const {
    engine().log().info(line);
}

} // namespace skyramp
