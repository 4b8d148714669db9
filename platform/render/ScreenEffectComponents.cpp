/*
 * Copies each component's enabled state and strength into the renderer's shared ScreenEffects; the
 * strength is copied on enabling, so a later change waits for the next enable, and without a
 * renderer nothing happens.
 */
#include "platform/render/ScreenEffectComponents.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace skyramp {

void MotionBlurEffect::onEnable() {
    if (ScreenEffects* fx = RenderSystem::effectsOf(engine())) {
        fx->motionBlur = true;
        fx->motionBlurAmount = amount;
    }
}

void MotionBlurEffect::onDisable() {
    if (ScreenEffects* fx = RenderSystem::effectsOf(engine()))
        fx->motionBlur = false;
}

void NitroOverlayEffect::onEnable() {
    if (ScreenEffects* fx = RenderSystem::effectsOf(engine())) {
        fx->nitro = true;
        fx->nitroIntensity = intensity;
    }
}

void NitroOverlayEffect::onDisable() {
    if (ScreenEffects* fx = RenderSystem::effectsOf(engine()))
        fx->nitro = false;
}

} // namespace skyramp
