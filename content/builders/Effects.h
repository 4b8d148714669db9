#pragma once
#include "platform/engine/Prefab.h"

namespace skyramp::content {

// One-shot effects created where a prop was hit; each removes itself when it has played.
Prefab checkpointEffect();
Prefab footballEffect();
Prefab scorePropEffect();
Prefab whitePropEffect();
Prefab goldPropEffect();
Prefab brokenBox();
// The finish-line confetti: shown at the finish, it keeps raining until hidden.
void buildConfetti(SceneObject& object);
// Nitro flames out of two exhaust pipes `spacing` metres either side of the object, each a
// blue-white core in an orange flame, with a flickering heat glow (shown while boosting).
void buildNitroFlames(SceneObject& object, float spacing);

} // namespace skyramp::content
