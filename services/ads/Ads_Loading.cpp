/*
 * Starts a sequence with the scene that waits kWaitSeconds, then loads the scene at
 * kNextBuildIndex.
 */
#include "services/ads/Ads_Loading.h"

#include "platform/engine/Engine.h"

namespace skyramp {

void Ads_Loading::start() {
    startSequence(loadNext(), "loadNext");
}

Sequence Ads_Loading::loadNext() {
    co_await Wait{kWaitSeconds};
    engine().loadScene(kNextBuildIndex);
}

} // namespace skyramp
