#pragma once
#include <functional>

#include "platform/ads/AdTypes.h"

namespace skyramp {

// A full-screen ad of the primary network. One object serves one load and one show.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    // Raised on the main thread.
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const AdError&)> onAdFailedToShow;
    std::function<void()> onAdClosed;

    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

} // namespace skyramp
