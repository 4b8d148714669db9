#include "services/ads/AdsManagerObject.h"

#include <BuildConfig.h>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Engine.h"
#include "services/ads/AdsScript.h"
#include "services/ads/TaviskAdsManager.h"

namespace skyramp {

TaviskAdsManager& createAdsManager(Engine& engine) {
    if (!engine.system<PrimaryAdNetwork>())
        LocalAdNetwork::installIn(engine);
    // Fields are set before awake runs, as a scene builder sets them (awake reads UseTestAds).
    Engine::ConstructionScope scope(engine);
    SceneObject& object = engine.createObject("TaviskAdsManager");
    auto* manager = object.addComponent<TaviskAdsManager>();
    manager->admob_AppID = build::admob_AppID;
    manager->admob_InterID = build::admob_InterID;
    manager->admob_BannerID = build::admob_BannerID;
    manager->vantorID = build::vantorID;
    manager->RewardedAdKey = build::RewardedAdKey;
    manager->UseTestAds = build::UseTestAds;
    manager->InterstitialInterval = build::InterstitialInterval;
    // Beside it, the hooks that scene controls and animation events call by name.
    object.addComponent<AdsScript>();
    return *manager;
}

} // namespace skyramp
