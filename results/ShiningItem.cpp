/*
 * Animates a button's shine through two values in a shared material: ShiningItem writes them from
 * a sequence that runs while it is enabled, and ShineBar turns them into anchors and opacity in
 * lateUpdate. Both must hold the same material for the bar to move.
 */
#include "results/ShiningItem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace skyramp {

void ShiningItem::onEnable() {
    if (!sr)
        sr = gameObject().getComponent<UiImage>();
    if (!material)
        material = std::make_shared<Material>();
    startSequence(sweep(), "sweep");
}

void ShiningItem::onDisable() {
    stopSequence("sweep");
}

Sequence ShiningItem::sweep() {
    for (;;) {
        material->setFloat("_Width", width);
        float timer = 0.0f;
        while (timer <= shiningTime) {
            timer += engine().time().deltaTime();
            // The cap keeps a last frame that runs past shiningTime from overshooting Max. With
            // the defaults, half a second gives 0.5.
            material->setFloat("_TimeController", Min + (Max - Min) * std::min(1.0f, timer / shiningTime));
            co_await NextFrame{};
        }
        co_await Wait{0.1f};
        material->setFloat("_Width", 0.0f);
    }
}

void ShineBar::lateUpdate() {
    auto* rect = gameObject().getComponent<UiRect>();
    auto* image = gameObject().getComponent<UiImage>();
    if (!material || !rect || !image)
        return;
    float w = material->getFloat("_Width");
    float at = material->getFloat("_TimeController");
    image->color.a = w > 0.0f ? 0.55f : 0.0f;
    // A fifth of the height stays clear above and below, so the bar keeps off a rounded button's
    // corners.
    rect->anchorMin = {at - w * 0.5f, 0.2f};
    // With a width of 0.2 and a position of 0.5, the bar spans 0.4 to 0.6 of its parent.
    rect->anchorMax = {at + w * 0.5f, 0.8f};
}

} // namespace skyramp
