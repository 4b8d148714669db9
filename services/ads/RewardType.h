#pragma once
#include <cstdint>

namespace skyramp {

// What a rewarded video pays. The values are saved ("RewardType"), so they never change.
enum class RewardType : int32_t { STORE_COINS = 0, UNLOCK_SKINS = 1, UNLOCK_MASK = 2, REVIVE = 3 };

} // namespace skyramp
