/*
 * Saves the requested reward kind as its enum number and turns that number back into the kind on
 * reading.
 */
#include "services/ads/PreferenceManager.h"

#include "core/SavedState.h"

namespace skyramp {

void PreferenceManager::SetRewardStatus(RewardType reward) {
    saved::set(keys::RewardType, int(reward));
}

RewardType PreferenceManager::GetRewardStatus() {
    return RewardType(saved::get(keys::RewardType, int(RewardType::STORE_COINS)));
}

} // namespace skyramp
