#pragma once
#include <memory>
#include <string>

#include "platform/ads/PrimaryAdNetwork.h"

namespace skyramp {

class LocalAdNetwork;
class SceneObject;

// The local network's ad objects. Each keeps a life token; the events it posts carry it, so an
// object the game has dropped raises nothing afterwards.

class LocalBannerView : public BannerView {
public:
    LocalBannerView(LocalAdNetwork& network, std::string unitId, AdSize size, AdPosition position);
    ~LocalBannerView() override;

    void loadAd(const AdRequest& request) override;
    void show() override;
    void hide() override;
    bool isShowing() const override;

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    void refresh();

    LocalAdNetwork& network_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    SceneObject* strip_ = nullptr;
    std::weak_ptr<void> stripLife_;
    bool loading_ = false;
    bool loaded_ = false;
    bool wanted_ = true; // a loaded banner shows itself until it is hidden
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Interstitials and rewarded videos: one load, one show.
class LocalFullScreenAd {
public:
    enum class State { Idle, Loading, Loaded, Shown };

protected:
    LocalFullScreenAd(LocalAdNetwork& network, std::string unitId)
        : network_(network), unitId_(std::move(unitId)) {}

    // Starts the load when the object has not loaded yet; `done` gets a null error on success.
    void load(std::function<void(const AdError*)> done);
    // Opens the card when loaded (events are posted by the callbacks of `viewing`); otherwise
    // posts the reason to `failed`.
    void present(bool rewarded, std::function<void()> opening, std::function<void()> watched,
                 std::function<void()> closed, std::function<void(const AdError&)> failed);

    LocalAdNetwork& network_;
    std::string unitId_;
    State state_ = State::Idle;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class LocalInterstitialAd : public InterstitialAd, private LocalFullScreenAd {
public:
    LocalInterstitialAd(LocalAdNetwork& network, std::string unitId)
        : LocalFullScreenAd(network, std::move(unitId)) {}
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show() override;
};

class LocalRewardedAd : public RewardedAd, private LocalFullScreenAd {
public:
    LocalRewardedAd(LocalAdNetwork& network, std::string unitId)
        : LocalFullScreenAd(network, std::move(unitId)) {}
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show() override;
};

} // namespace skyramp
