/*
 * Copies the public fields of one calendar day into whichever widgets are set. Nothing here
 * watches those fields, so Refresh() must run again after day, reward or state changes.
 */
#include "platform/rewards/DailyRewardUI.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace skyramp {

namespace {
void setShown(SceneObject* part, bool shown) {
    if (part)
        part->setActive(shown);
}
} // namespace

void DailyRewardUI::Refresh() {
    if (textDay)
        textDay->setText("DAY " + std::to_string(day));
    // 100 of unit "coins" reads "100 coins"; an amount of zero or less shows the unit alone.
    if (textReward)
        textReward->setText(reward.reward > 0 ? std::to_string(reward.reward) + " " + reward.unit
                                              : reward.unit);
    const bool available = state == DailyRewardState::UNCLAIMED_AVAILABLE;
    setShown(claimButton1, available);
    setShown(claimButton2, available);
    setShown(imageClaimed, state == DailyRewardState::CLAIMED);
    setShown(timerButton, false);
}

} // namespace skyramp
