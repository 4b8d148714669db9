/*
 * Runs a label's timed show: showAward starts or restarts it, onEnable replays the motion and sets
 * the timer, and seactiveoff hides the label.
 */
#include "vehicle/scorecountertext.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiText.h"

namespace skyramp {

void scorecountertext::showAward(SceneObject* label, const std::string& text) {
    if (!label)
        return;
    auto* self = label->getComponent<scorecountertext>();
    if (label->activeSelf() && self && self->enabled())
        self->onEnable(); // restart the motion and the hide timer
    else
        label->show();
    // Reached on both paths, so a restarted label takes the new award's text too.
    if (auto* shown = label->getComponentInChildren<UiText>())
        shown->setText(text);
}

void scorecountertext::onEnable() {
    if (auto* motion = gameObject().getComponent<UiAnimator>())
        motion->restart();
    cancelInvoke("seactiveoff"); // a restarted show hides at its own end
    invoke(
        "seactiveoff", [this] { seactiveoff(); }, showSeconds);
}

// A label disabled before its time is up leaves no hide pending.
void scorecountertext::onDisable() {
    cancelInvoke("seactiveoff");
}

void scorecountertext::seactiveoff() {
    gameObject().hide();
}

} // namespace skyramp
