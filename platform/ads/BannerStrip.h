#pragma once
#include "platform/ads/AdTypes.h"

namespace skyramp {

class SceneObject;

// The house banner the local network draws for a view: a strip (standard size) or a small
// card (medium rectangle) at the view's anchor, made under `layer` and shown.
SceneObject& buildBannerStrip(SceneObject& layer, AdSize size, AdPosition position, bool testAd);

} // namespace skyramp
