/*
 * Keeps a boolean and the marks that show it in step. setIsOn stores the value and updates the
 * marks before the callback runs, so a handler sees the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/SceneObject.h"

namespace skyramp {

void Toggle::setIsOn(bool on) {
    if (on == on_)
        return;
    on_ = on;
    refreshLook();
    if (onValueChanged)
        onValueChanged(on_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    refreshLook();
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (interactable)
        setIsOn(!on_);
}

void Toggle::refreshLook() {
    if (checkmark)
        checkmark->setActive(on_);
    if (offMark)
        offMark->setActive(!on_);
}

} // namespace skyramp
