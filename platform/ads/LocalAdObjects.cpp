#include "platform/ads/LocalAdObjects.h"

#include "platform/ads/BannerStrip.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Engine.h"

namespace skyramp {

namespace {

// Handlers are copied before the call so one may replace or clear itself while it runs.
template <class Handler, class... Args> void fire(const Handler& handler, const Args&... args) {
    if (auto copy = handler)
        copy(args...);
}

// Every ad object reports the end of a load the same way: failed with a reason, or loaded.
template <class Ad> void reportLoad(Ad& ad, const AdError* error) {
    if (error)
        fire(ad.onAdFailedToLoad, *error);
    else
        fire(ad.onAdLoaded);
}

} // namespace

// ---- banners -------------------------------------------------------------------------------

LocalBannerView::LocalBannerView(LocalAdNetwork& network, std::string unitId, AdSize size,
                                 AdPosition position)
    : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {
    strip_ = &buildBannerStrip(network_.bannerLayer(), size, position, network_.testAds());
    stripLife_ = strip_->lifeToken();
    strip_->hide();
    network_.addBanner(this);
}

LocalBannerView::~LocalBannerView() {
    network_.removeBanner(this);
    if (!stripLife_.expired())
        network_.engine().destroy(strip_);
}

void LocalBannerView::loadAd(const AdRequest&) {
    if (loading_)
        return;
    loading_ = true;
    network_.startLoad(life_, unitId_, [this](const AdError* error) {
        loading_ = false;
        if (!error)
            loaded_ = true;
        refresh();
        reportLoad(*this, error);
    });
}

void LocalBannerView::show() {
    wanted_ = true;
    refresh();
}

void LocalBannerView::hide() {
    wanted_ = false;
    refresh();
}

bool LocalBannerView::isShowing() const {
    return !stripLife_.expired() && strip_->activeSelf();
}

void LocalBannerView::refresh() {
    if (!stripLife_.expired())
        strip_->setActive(loaded_ && wanted_);
}

// ---- full-screen ads -----------------------------------------------------------------------

void LocalFullScreenAd::load(std::function<void(const AdError*)> done) {
    if (state_ != State::Idle)
        return;
    state_ = State::Loading;
    network_.startLoad(life_, unitId_, [this, done = std::move(done)](const AdError* error) {
        state_ = error ? State::Idle : State::Loaded;
        done(error);
    });
}

void LocalFullScreenAd::present(bool rewarded, std::function<void()> opening, std::function<void()> watched,
                                std::function<void()> closed, std::function<void(const AdError&)> failed) {
    std::string problem;
    if (state_ == State::Shown)
        problem = "The ad has already been shown";
    else if (state_ != State::Loaded)
        problem = "The ad is not ready";
    else if (network_.settings.failShows)
        problem = "The ad failed to show";
    if (problem.empty()) {
        HouseAdCard::Viewing viewing;
        viewing.kind = rewarded ? HouseAdCard::Kind::Rewarded : HouseAdCard::Kind::Interstitial;
        viewing.seconds = network_.settings.houseAdSeconds;
        viewing.testAd = network_.testAds();
        // The card calls back on the main loop already; posting keeps every event of this ad in
        // the scheduler's part of a frame, and drops them if the game has dropped the ad.
        // The card outlives this object, so its callbacks hold the network and a weak token.
        LocalAdNetwork* network = &network_;
        std::weak_ptr<void> life = life_;
        viewing.onWatched = [network, life, watched] { network->post(life, watched); };
        viewing.onClosed = [network, life, closed] { network->post(life, closed); };
        problem = network_.openCard(std::move(viewing));
    }
    if (!problem.empty()) {
        network_.post(life_, [failed, problem] { failed(AdError{problem}); });
        return;
    }
    state_ = State::Shown;
    network_.post(life_, opening);
}

void LocalInterstitialAd::loadAd(const AdRequest&) {
    load([this](const AdError* error) { reportLoad(*this, error); });
}

void LocalInterstitialAd::show() {
    present(
        false, [this] { fire(onAdOpening); }, [] {}, [this] { fire(onAdClosed); },
        [this](const AdError& error) { fire(onAdFailedToShow, error); });
}

void LocalRewardedAd::loadAd(const AdRequest&) {
    load([this](const AdError* error) { reportLoad(*this, error); });
}

void LocalRewardedAd::show() {
    present(
        true, [this] { fire(onAdOpening); },
        [this] {
            fire(onUserEarnedReward, AdReward{"reward", 1.0});
        },
        [this] { fire(onAdClosed); }, [this](const AdError& error) { fire(onAdFailedToShow, error); });
}

} // namespace skyramp
