#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"

namespace skyramp {

// The primary ad network as the game uses it: banners, interstitials and rewarded videos.
// The game owns the ad objects it creates; events of an object it dropped are never raised.
class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;

    virtual void initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
};

} // namespace skyramp
