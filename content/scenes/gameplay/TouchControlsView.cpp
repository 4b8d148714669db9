#include "content/scenes/gameplay/TouchControlsView.h"

#include <algorithm>

#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiRect.h"

namespace skyramp::content {

bool TouchControlsView::wanted() const {
    if (saved::get(keys::TouchControls) == 1)
        return true;
    auto* input = engine().system<InputSystem>();
    return !input || input->lastUse() != InputUse::Keys;
}

void TouchControlsView::start() {
    // A run that begins after the keys drove the last one starts without the buttons.
    apply(wanted() ? 1.0f : 0.0f);
}

void TouchControlsView::update() {
    // Unscaled: the pause menu stops the game's time, not this.
    const float dt = engine().time().unscaledDeltaTime();
    const bool on = wanted();
    const float seconds = on ? fadeInSeconds : fadeOutSeconds;
    const float step = seconds > 0.0f ? dt / seconds : 1.0f;
    apply(std::clamp(alpha_ + (on ? step : -step), 0.0f, 1.0f));
}

void TouchControlsView::apply(float alpha) {
    alpha_ = alpha;
    if (!buttons)
        return;
    if (auto* rect = buttons->getComponent<UiRect>())
        rect->alpha = alpha;
    const bool active = alpha > 0.0f;
    if (buttons->activeSelf() != active)
        buttons->setActive(active);
}

} // namespace skyramp::content
