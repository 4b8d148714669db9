#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/rewards/DailyRewards.h"

namespace skyramp {

class UiImage;
class UiText;

// One day of the calendar: its number, its reward and which parts show for its state.
class DailyRewardUI : public Component {
public:
    enum class DailyRewardState : int { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

    int day = 0;
    DailyRewards::Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    UiText* textDay = nullptr;
    UiText* textReward = nullptr;
    UiText* textTimer = nullptr;
    SceneObject* imageClaimed = nullptr;
    SceneObject* claimButton1 = nullptr;
    SceneObject* claimButton2 = nullptr;
    SceneObject* timerButton = nullptr;

    // Writes the day and reward texts and shows the parts the state calls for.
    void Refresh();
};

} // namespace skyramp
