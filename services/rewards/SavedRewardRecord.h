#pragma once
#include <memory>

#include "platform/rewards/RewardRecord.h"

namespace skyramp {

// The reward calendar's claim in the saved keys "LastReward", "LastRewardTime" and "DebugTime".
std::shared_ptr<RewardRecord> savedRewardRecord();

} // namespace skyramp
