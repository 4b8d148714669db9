/*
 * Turns a component's enabling and disabling into flags on the renderer's shared ScreenEffects.
 * The strength is copied only in onEnable, so changing it later takes effect at the next enable.
 */
#include "platform/render/ScreenEffectComponents.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace skyramp {

void MotionBlurEffect::onEnable() {
    ScreenEffects& fx = RenderSystem::of(engine()).effects();
    fx.motionBlur = true;
    fx.motionBlurAmount = amount;
}

void MotionBlurEffect::onDisable() {
    RenderSystem::of(engine()).effects().motionBlur = false;
}

void NitroOverlayEffect::onEnable() {
    ScreenEffects& fx = RenderSystem::of(engine()).effects();
    fx.nitro = true;
    fx.nitroIntensity = intensity;
}

void NitroOverlayEffect::onDisable() {
    RenderSystem::of(engine()).effects().nitro = false;
}

} // namespace skyramp
