#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/HouseAdCard.h"
#include "platform/ads/LocalAdSettings.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"

namespace skyramp {

class AdCourier;
class LocalBannerView;
class Engine;
class SceneObject;

// Both ad networks, played out inside the game: loads finish after `settings.loadSeconds` of
// real time (failing offline, without a unit id, by the fill rate or always, as set), banners
// are strips drawn at their anchors, full-screen ads are the house ad card. Every event reaches
// the game on the main thread, in the scheduler's part of a frame (AdCourier).
class LocalAdNetwork : public EngineSystem, public PrimaryAdNetwork, public SecondaryAdNetwork {
public:
    explicit LocalAdNetwork(Engine& engine, LocalAdSettings settings = {});
    ~LocalAdNetwork() override;

    // The engine's local network; one is added, set up from the SKYRAMP_ADS environment
    // setting (a mode of localAdSettingsForMode), when there is none yet.
    static LocalAdNetwork& installIn(Engine& engine);

    LocalAdSettings settings;

    // Primary network.
    void initialize(const std::string& appId) override;
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

    // Secondary network.
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady() const override;
    void show() override;

    // What the player would see, for tests and tools.
    bool primaryInitialized() const { return !appId_.empty(); }
    const std::string& appId() const { return appId_; }
    bool secondaryInitialized() const { return !gameId_.empty(); }
    const std::string& secondaryGameId() const { return gameId_; }
    bool secondaryTestMode() const { return testMode_; }
    int loadsStarted() const { return loadsStarted_; }
    int liveBanners() const { return int(banners_.size()); }
    bool bannerShowing(AdPosition position, AdSize size) const;
    bool fullScreenAdShowing() const;
    HouseAdCard::Kind fullScreenAdKind() const { return shownKind_; }
    // As the player pressing the card's close button.
    void closeFullScreenAd();

    // Used by the network's ad objects.
    using LoadDone = std::function<void(const AdError*)>; // null error: loaded
    void startLoad(std::weak_ptr<void> ad, const std::string& unitId, LoadDone done);
    // Opens the card, or returns the reason it cannot be opened.
    std::string openCard(HouseAdCard::Viewing viewing);
    void post(std::weak_ptr<void> ad, std::function<void()> event, float realSeconds = 0.0f);
    SceneObject& bannerLayer();
    void addBanner(const LocalBannerView* view) { banners_.push_back(view); }
    void removeBanner(const LocalBannerView* view);
    Engine& engine() const { return engine_; }
    bool testAds() const { return testMode_; }

private:
    AdCourier& courier();
    HouseAdCard& card();
    void loadSecondaryAd();

    Engine& engine_;
    std::string appId_;
    std::string gameId_;
    bool testMode_ = false;
    int loadsStarted_ = 0;
    std::vector<const LocalBannerView*> banners_;
    HouseAdCard::Kind shownKind_ = HouseAdCard::Kind::Interstitial;
    WeakRef<AdCourier> courier_;
    WeakRef<HouseAdCard> card_;
    SceneObject* bannerLayer_ = nullptr;
    std::weak_ptr<void> bannerLayerLife_;
    // The secondary network's one ad.
    std::shared_ptr<int> secondaryLife_ = std::make_shared<int>(0);
    bool secondaryLoading_ = false;
    bool secondaryReady_ = false;
};

} // namespace skyramp
