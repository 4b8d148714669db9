/*
 * Keeps one value within a range and shows it through a fill and a handle. Pointer presses and
 * drags become a value in follow() and go through setValue(), just as code does, so both are
 * limited and announced alike.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace skyramp {

float Slider::clamped(float v) const {
    // std::clamp needs its bounds in order, and this lets `minValue` be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clamped(v);
    // Compared after limiting, so setting 5 on a 0 to 1 slider already at 1 raises nothing.
    if (v == value_)
        return;
    value_ = v;
    refreshLook();
    if (onValueChanged)
        onValueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clamped(v);
    refreshLook();
}

float Slider::normalizedValue() const {
    // A range of no width would divide by zero.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::follow(const PointerEvent& e) {
    if (!interactable)
        return;
    auto* ui = engine().system<UiSystem>();
    auto node = ui ? layoutOf(gameObject(), ui->screenSize()) : std::nullopt;
    if (!node || node->screen.size().x <= 0.0f)
        return;
    // On a bar from 100 to 300, a pointer at 150 gives 0.25, which is 2 in a range of 0 to 8.
    float t = std::clamp((e.position.x - node->screen.min.x) / node->screen.size().x, 0.0f, 1.0f);
    setValue(minValue + t * (maxValue - minValue));
}

void Slider::refreshLook() {
    float t = normalizedValue();
    if (fill)
        fill->fillAmount = t;
    if (handle) {
        handle->anchorMin.x = handle->anchorMax.x = t;
        handle->anchoredPosition.x = 0.0f;
    }
}

} // namespace skyramp
