/*
 * Keeps the reward calendar's claim in three saved keys. Reads go to the store on each call with
 * nothing cached here, save writes the three keys together, and clear removes them by name instead
 * of writing zeros or an empty text.
 */
#include "services/rewards/SavedRewardRecord.h"

#include "core/SavedState.h"

namespace skyramp {

namespace {

class SavedRecord : public RewardRecord {
public:
    int lastReward() const override { return saved::get(keys::LastReward); }
    std::string lastRewardTime() const override { return saved::get(keys::LastRewardTime); }
    int debugHours() const override { return saved::get(keys::DebugTime); }
    void save(int lastReward, const std::string& time, int debugHours) override {
        saved::set(keys::LastReward, lastReward);
        saved::set(keys::LastRewardTime, time);
        saved::set(keys::DebugTime, debugHours);
    }
    void clear() override {
        saved::remove(keys::LastRewardTime.name);
        saved::remove(keys::LastReward.name);
        saved::remove(keys::DebugTime.name);
    }
};

} // namespace

std::shared_ptr<RewardRecord> savedRewardRecord() {
    return std::make_shared<SavedRecord>();
}

} // namespace skyramp
