#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/engine/Component.h"
#include "services/ads/RewardType.h"

namespace skyramp {

class PrimaryAdNetwork;
class SecondaryAdNetwork;

// The game's one advertising service: banners, interstitials and rewarded videos from the
// primary network, the secondary network's full-screen ad as a fallback, and the start of
// cloud analytics. It lives for the whole run (it survives scene loads) and every screen
// reaches it through Instance. Nothing here blocks or reports errors to the caller; ad
// network calls that cannot be made (no network installed) end their step silently.
class TaviskAdsManager : public Component {
public:
    using delayFunCall = std::function<void()>;

    static inline TaviskAdsManager* Instance = nullptr;

    // Settings given to the scene object.
    std::string admob_AppID;
    std::string admob_InterID;
    std::string admob_BannerID; // shared by the three banner views
    std::string vantorID;
    std::string RewardedAdKey;

    bool isInternetAvailable = false;
    bool isAdsInitialized = false;
    bool isRewardedLoading = false;
    bool isRewardedShowing = false; // a rewarded video is on screen (opened and not yet closed)
    bool bannerOnce = false;        // a small banner has loaded: small banners may be shown
    bool bannerOnce2 = false;       // the large banner has loaded

    std::unique_ptr<BannerView> smallBannerView;  // top
    std::unique_ptr<BannerView> smallBannerViewB; // bottom left
    std::unique_ptr<BannerView> largeBannerView;  // bottom left, medium rectangle
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewardedAd; // one load and one show each

    // Test mode: the primary network's published test units replace the banner and
    // interstitial ids, and the secondary network runs in its test mode.
    bool UseTestAds = false;

    // Interstitial pacing: none before the player's first drive of the run has begun, then at
    // most one per this many seconds of play (driving with the controls up, the game running).
    // Screens still ask at every change of screen; the manager decides.
    float InterstitialInterval = 90.0f;
    double playSeconds() const { return playSeconds_; }
    // Counts seconds of play; the first call marks the first drive as begun. Called every
    // frame the player drives.
    void PlayedFor(double seconds);
    bool driveBegun() const { return driveBegun_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Banners.
    void ShowSmallAdmobBanner();
    void ShowBSmallAdmobBanner();
    void HideSmallAdmobBanner();
    void ShowLargeAdmobBanner();
    void HideLargeAdmobBanner();
    void RequestingBanner();
    void RequestingMediumBanner();
    void RequestBanner();
    void RequestLargeBanner();

    // Full-screen ads.
    bool ShowInterstitial();
    void RequestInterstitial();
    void VantorAdmob(bool showVantor, bool showInterstitial, delayFunCall delayfun);

    // Rewarded videos.
    void ShowAdmobRewarded(RewardType _reward);
    void ShowAdmobRewardedVideo(RewardType _reward);
    bool IsAdmobRewardedAdReady() const;
    void LoadRewardedVideo();
    void HandleRewardsGiven();

    // Start-up.
    void InitializeAds();
    void InitVantorAds();
    void Init_Firebase();
    bool CheckInitialization();
    bool IsInternetConnection();
    AdRequest CreateAdRequest() const { return {}; }

    // Handlers bound to the primary network's events.
    void HandleAdLoaded();
    void HandleLargeBannerAdLoaded();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const AdError& error);
    void HandleUserEarnedReward(const AdReward& reward);
    void HandleRewardedAdClosed();

private:
    bool askedWithoutVideo_ = false; // a show found no video and asked for one
    PrimaryAdNetwork* primary() const;
    SecondaryAdNetwork* secondary() const;
    std::unique_ptr<BannerView> makeBanner(std::unique_ptr<BannerView> previous, AdSize size,
                                           AdPosition position, void (TaviskAdsManager::*loaded)());
    Sequence checkAndFixDependencies();
    void log(const std::string& line) const;
    bool interstitialDue() const;

    double playSeconds_ = 0.0;
    bool driveBegun_ = false;
    std::optional<double> lastInterstitialAt_; // play seconds at the last one shown
};

} // namespace skyramp
