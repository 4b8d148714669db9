/*
 * Stands in for both ad networks on the device itself by drawing house ads. The primary network
 * hands out separate ad objects, while the secondary one holds a single ad that is loaded at
 * initialize() and again after each closing. Both go through the same plumbing: startLoad()
 * decides a load's outcome from the settings, openCard() puts an ad on the one shared full-screen
 * card, and post() delivers events in a later frame. The card, the event carrier and the banner
 * canvas are made when first needed.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ads/AdCourier.h"
#include "platform/ads/LocalAdObjects.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiBuilder.h"

namespace skyramp {

namespace {
constexpr int kBannerSortOrder = 900; // over the game's screens, under the full-screen card

// An unset or empty variable gives the default settings silently; an unknown mode gives the same
// defaults after a warning.
LocalAdSettings settingsFromEnvironment(Log& log) {
    const char* mode = std::getenv("SKYRAMP_ADS");
    if (!mode || !*mode)
        return {};
    if (auto settings = localAdSettingsForMode(mode))
        return *settings;
    log.warning(std::string("SKYRAMP_ADS=") + mode + " is not an ad mode (fill, nofill, failload, failshow)");
    return {};
}
} // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, LocalAdSettings s) : settings(s), engine_(engine) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// Repeated calls return the network already installed, so the environment is read just for the
// first one and later changes to it have no effect.
LocalAdNetwork& LocalAdNetwork::installIn(Engine& engine) {
    if (auto* existing = engine.system<LocalAdNetwork>())
        return *existing;
    return engine.addSystem<LocalAdNetwork>(engine, settingsFromEnvironment(engine.log()));
}

// ---- primary network -----------------------------------------------------------------------

void LocalAdNetwork::initialize(const std::string& appId) {
    appId_ = appId;
}

std::unique_ptr<BannerView> LocalAdNetwork::createBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) {
    return std::make_unique<LocalBannerView>(*this, unitId, size, position);
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::createInterstitial(const std::string& unitId) {
    return std::make_unique<LocalInterstitialAd>(*this, unitId);
}

std::unique_ptr<RewardedAd> LocalAdNetwork::createRewarded(const std::string& unitId) {
    return std::make_unique<LocalRewardedAd>(*this, unitId);
}

// ---- secondary network ---------------------------------------------------------------------

void LocalAdNetwork::initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    // Comes after the ids are stored, because loadSecondaryAd() gives up while gameId_ is empty.
    loadSecondaryAd();
}

bool LocalAdNetwork::isReady() const {
    return secondaryReady_;
}

void LocalAdNetwork::show() {
    // With failShows set the call does nothing and the loaded ad stays ready.
    if (!secondaryReady_ || settings.failShows)
        return;
    HouseAdCard::Viewing viewing;
    viewing.seconds = settings.houseAdSeconds;
    viewing.testAd = testMode_;
    // The network keeps its one ad loaded: the next one is fetched once this one closes.
    viewing.onClosed = [this] { post(secondaryLife_, [this] { loadSecondaryAd(); }); };
    // An empty string means the card opened. If another ad is up, the flag stays set and this ad
    // can still be shown later.
    if (openCard(std::move(viewing)).empty())
        secondaryReady_ = false;
}

void LocalAdNetwork::loadSecondaryAd() {
    // Keeps the secondary network to one ad: no second load starts while one is running or an ad
    // is waiting to be shown.
    if (secondaryLoading_ || secondaryReady_ || gameId_.empty())
        return;
    secondaryLoading_ = true;
    // The result arrives later through post(), tied to secondaryLife_, so it is dropped once that
    // token has expired. A null error means the load succeeded.
    startLoad(secondaryLife_, gameId_, [this](const AdError* error) {
        secondaryLoading_ = false;
        secondaryReady_ = !error;
    });
}

// ---- what is on screen ---------------------------------------------------------------------

void LocalAdNetwork::removeBanner(const LocalBannerView* view) {
    banners_.erase(std::remove(banners_.begin(), banners_.end(), view), banners_.end());
}

bool LocalAdNetwork::bannerShowing(AdPosition position, AdSize size) const {
    return std::any_of(banners_.begin(), banners_.end(), [&](const LocalBannerView* view) {
        return view->position() == position && view->size() == size && view->isShowing();
    });
}

bool LocalAdNetwork::fullScreenAdShowing() const {
    return card_ && card_->showing();
}

void LocalAdNetwork::closeFullScreenAd() {
    if (card_)
        card_->close();
}

// ---- plumbing for the ad objects -----------------------------------------------------------

void LocalAdNetwork::startLoad(std::weak_ptr<void> ad, const std::string& unitId, LoadDone done) {
    ++loadsStarted_;
    // Reachability is sampled when the load starts, whereas the settings are read when it
    // finishes. Losing the connection during the wait does not change the result.
    const bool reachable = engine_.device().networkReachable();
    post(
        ad,
        [this, reachable, unitId, done = std::move(done)] {
            // The first matching cause wins. With a fill rate of 0.25, a draw of 0.3 gives "No
            // fill" and a draw of 0.1 fills; at 1.0 or more no random number is drawn.
            AdError error;
            if (settings.failLoads)
                error.message = "Network error";
            else if (!reachable)
                error.message = "No network connection";
            else if (unitId.empty())
                error.message = "Invalid ad unit id";
            else if (settings.fillRate < 1.0f && engine_.random().value() >= settings.fillRate)
                error.message = "No fill";
            // The error is a local, so the callback must copy what it wants to keep beyond the
            // call.
            done(error.message.empty() ? nullptr : &error);
        },
        settings.loadSeconds);
}

std::string LocalAdNetwork::openCard(HouseAdCard::Viewing viewing) {
    // Read before the viewing is moved away. shownKind_ then changes only if the card accepted the
    // ad, so a refused one does not overwrite the kind on screen.
    HouseAdCard::Kind kind = viewing.kind;
    if (!card().open(std::move(viewing)))
        return "Another ad is showing";
    shownKind_ = kind;
    return {};
}

void LocalAdNetwork::post(std::weak_ptr<void> ad, std::function<void()> event, float realSeconds) {
    courier().post(std::move(ad), realSeconds, std::move(event));
}

AdCourier& LocalAdNetwork::courier() {
    if (!courier_) {
        // The carrier survives scene loads, so events still waiting are not lost when the scene
        // changes.
        SceneObject& carrier = engine_.createObject("LocalAdEvents");
        carrier.dontDestroyOnLoad();
        courier_.reset(carrier.addComponent<AdCourier>());
    }
    return *courier_.get();
}

HouseAdCard& LocalAdNetwork::card() {
    if (!card_)
        card_.reset(&buildHouseAdCard(engine_));
    return *card_.get();
}

SceneObject& LocalAdNetwork::bannerLayer() {
    // The raw pointer is used only while the canvas's life token holds. A token that was never set
    // also counts as expired, so this one test covers both the first build and a rebuild after the
    // canvas was destroyed.
    if (bannerLayerLife_.expired()) {
        bannerLayer_ = &ui::canvas(engine_, "LocalAdBanners", kBannerSortOrder);
        bannerLayer_->dontDestroyOnLoad();
        bannerLayerLife_ = bannerLayer_->lifeToken();
    }
    return *bannerLayer_;
}

} // namespace skyramp
