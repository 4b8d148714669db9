#pragma once
#include <functional>

#include "platform/ads/AdTypes.h"

namespace skyramp {

// One banner slot of the primary network at a fixed size and anchor. A loaded view shows
// itself unless it was hidden. Destroying the view (dropping the object) takes it off screen
// and drops its pending events.
class BannerView {
public:
    virtual ~BannerView() = default;

    // Raised on the main thread when an ad has been loaded into the view.
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;

    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShowing() const = 0;
};

} // namespace skyramp
