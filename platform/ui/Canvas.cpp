/*
 * Derives the canvas scale from the screen size and keeps the canvas registered with the UiSystem
 * while enabled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace skyramp {

float Canvas::scaleFor(glm::vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0)
        return 1.0f;
    float byWidth = std::log2(screen.x / referenceSize.x);
    float byHeight = std::log2(screen.y / referenceSize.y);
    // Logarithms let opposite ratios cancel: width ratio 2 and height ratio 0.5 at match 0.5 give
    // 1, not 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::onEnable() {
    if (auto* ui = engine().system<UiSystem>())
        ui->addCanvas(this);
}

void Canvas::onDisable() {
    if (auto* ui = engine().system<UiSystem>())
        ui->removeCanvas(this);
}

} // namespace skyramp
