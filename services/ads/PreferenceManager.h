#pragma once
#include "services/ads/RewardType.h"

namespace skyramp {

// The kind of the rewarded video being watched, kept in the saved state so a reward that
// arrives after a scene change still pays what was asked for.
struct PreferenceManager {
    static void SetRewardStatus(RewardType reward);
    static RewardType GetRewardStatus(); // STORE_COINS when nothing was stored
};

} // namespace skyramp
