#pragma once
#include <string>

namespace skyramp {

// Where the reward calendar keeps its last claim between sessions. The game hands one to
// DailyRewards and decides where it is kept; the calendar only reads and writes through it.
class RewardRecord {
public:
    virtual ~RewardRecord() = default;
    virtual int lastReward() const = 0;             // the last claimed day, 0 when none
    virtual std::string lastRewardTime() const = 0; // when it was claimed (round-trip text), "" when never
    virtual int debugHours() const = 0;             // the debug controls' clock offset
    virtual void save(int lastReward, const std::string& time, int debugHours) = 0;
    virtual void clear() = 0;
};

} // namespace skyramp
