#include "services/ads/TaviskAdsManager.h"

#include "platform/engine/Engine.h"

namespace skyramp {

void TaviskAdsManager::awake() {
    if (Instance && Instance != this) {
        engine().destroy(&gameObject()); // one manager for the whole run
        return;
    }
    Instance = this;
    gameObject().dontDestroyOnLoad();
}

void TaviskAdsManager::onDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

} // namespace skyramp
