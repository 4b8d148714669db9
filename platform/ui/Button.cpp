/*
 * Counts the pointers holding the button, so onPress runs when the first lands and onRelease when
 * the last leaves by lifting, cancelling or disabling.
 */
#include "platform/ui/Button.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace skyramp {

void Button::onPointerDown(const PointerEvent&) {
    if (!interactable)
        return;
    if (++holds_ == 1 && onPress)
        onPress();
    refreshLook();
}

void Button::letGo() {
    // A press refused while not interactable was never counted, so its release stops here.
    if (holds_ == 0)
        return;
    if (--holds_ == 0 && onRelease)
        onRelease();
    refreshLook();
}

void Button::onPointerUp(const PointerEvent&) {
    letGo();
}

void Button::onPointerCancel() {
    letGo();
}

void Button::onPointerClick(const PointerEvent&) {
    if (interactable && onClick)
        onClick();
}

void Button::onDisable() {
    // A hidden hold button must not stay held: its fingers will never lift on it.
    if (holds_ > 0) {
        // With two fingers down, one letGo must still reach zero.
        holds_ = 1;
        letGo();
    }
}

void Button::refreshLook() {
    if (auto* image = gameObject().getComponent<UiImage>())
        image->tint = !interactable ? disabledTint : held() ? pressedTint : normalTint;
}

} // namespace skyramp
