/*
 * Fills the panel's text fields from the saved result of the run each time the panel is enabled,
 * skipping fields that are not set.
 */
#include "results/RunResultPanel.h"

#include "core/SavedState.h"
#include "platform/ui/UiText.h"

namespace skyramp {

void RunResultPanel::onEnable() {
    const std::string outcome = saved::get(keys::GameOver);
    // An outcome that matches none of the three is shown as its raw saved text.
    if (outcomeText)
        outcomeText->setText(outcome == "LevelComplete" ? "LEVEL COMPLETE"
                             : outcome == "TimeUp"      ? "TIME'S UP"
                             : outcome == "Crash"       ? "MISSION FAIL"
                                                        : outcome);
    if (earningText)
        earningText->setText("Earning " + std::to_string(saved::get(keys::Earning)) + "$");
    if (timeText)
        timeText->setText("Time bonus " + std::to_string(saved::get(keys::Time)));
}

} // namespace skyramp
