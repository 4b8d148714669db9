/*
 * Clamps the game's speed-line strength to 0..1 and hands it with the colour to the engine's
 * ScreenEffects, where there is one; disabling sets both copies of the strength to 0.
 */
#include "platform/render/SpeedLinesEffect.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace skyramp {

void SpeedLinesEffect::set(float intensity, const glm::vec3& color) {
    intensity_ = std::clamp(intensity, 0.0f, 1.0f);
    if (ScreenEffects* fx = RenderSystem::effectsOf(engine())) {
        fx->speedLines = intensity_;
        fx->speedLinesColor = color;
    }
}

void SpeedLinesEffect::onDisable() {
    intensity_ = 0.0f;
    if (ScreenEffects* fx = RenderSystem::effectsOf(engine()))
        fx->speedLines = 0.0f;
}

} // namespace skyramp
