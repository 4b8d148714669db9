#pragma once

namespace skyramp {

class Engine;
class TaviskAdsManager;

// Makes the advertising manager's scene object with the build's ad network ids and, beside the
// manager, the AdsScript hooks; adds the local ad network when the engine has none yet. Scene
// builders call it; the manager keeps the first object of the run and a later one removes itself.
TaviskAdsManager& createAdsManager(Engine& engine);

} // namespace skyramp
