#include "vehicle/scorecountertext.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiAnimator.h"

namespace skyramp {

void scorecountertext::onEnable() {
    if (auto* motion = gameObject().getComponent<UiAnimator>())
        motion->restart();
    invoke(
        "seactiveoff", [this] { seactiveoff(); }, showSeconds);
}

void scorecountertext::onDisable() {
    cancelInvoke("seactiveoff");
}

void scorecountertext::seactiveoff() {
    gameObject().hide();
}

} // namespace skyramp
