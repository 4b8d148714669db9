#pragma once
#include <functional>

#include "platform/ads/AdTypes.h"

namespace skyramp {

// A rewarded video of the primary network. One object serves one load and one show; its six
// events are raised on the main thread, in this order for a full viewing: loaded, opening,
// user earned reward, closed. A viewing cut short skips the reward.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const AdError&)> onAdFailedToShow;
    std::function<void(const AdReward&)> onUserEarnedReward;
    std::function<void()> onAdClosed;

    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

} // namespace skyramp
