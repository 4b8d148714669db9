/*
 * Moves a child's anchored position sideways in answer to drags and the wheel, then pulls it back
 * if an edge has come inside the strip. Layout is measured in screen pixels while positions are in
 * canvas units, so both paths convert by the strip's scale.
 */
#include "platform/ui/ScrollStrip.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace skyramp {

void ScrollStrip::onPointerDown(const PointerEvent&) {
    if (content)
        startX_ = content->anchoredPosition.x;
}

void ScrollStrip::onDrag(const PointerEvent& e) {
    auto* ui = engine().system<UiSystem>();
    if (!content || !interactable || !ui)
        return;
    auto node = layoutOf(gameObject(), ui->screenSize());
    if (!node)
        return;
    // Works from the position at the press, so nothing adds up between events. At scale 2, a drag
    // of 100 pixels moves the content 50 units.
    content->anchoredPosition.x = startX_ + (e.position.x - e.pressPosition.x) / node->toScreen.scale.x;
    clamp();
}

void ScrollStrip::wheel(float notches) {
    if (!content || !interactable)
        return;
    content->anchoredPosition.x -= notches * kWheelStep;
    clamp();
}

void ScrollStrip::clamp() {
    auto* ui = engine().system<UiSystem>();
    if (!content || !clampToContent || !ui)
        return;
    glm::vec2 screen = ui->screenSize();
    auto strip = layoutOf(gameObject(), screen);
    auto inner = layoutOf(content->gameObject(), screen);
    if (!strip || !inner)
        return;
    float unitsPerPixel = 1.0f / strip->toScreen.scale.x;
    float shift = 0.0f;
    // `shift` is in pixels. For a strip from 0 to 500, content from 20 to 900 moves by -20, and
    // content from -600 to 450 by 50.
    if (inner->screen.size().x <= strip->screen.size().x)
        shift = strip->screen.min.x - inner->screen.min.x; // narrower: keep at the start
    else if (inner->screen.min.x > strip->screen.min.x)
        shift = strip->screen.min.x - inner->screen.min.x;
    else if (inner->screen.max.x < strip->screen.max.x)
        shift = strip->screen.max.x - inner->screen.max.x;
    content->anchoredPosition.x += shift * unitsPerPixel;
}

} // namespace skyramp
