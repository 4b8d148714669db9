#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/rewards/RewardClock.h"
#include "platform/rewards/RewardRecord.h"

namespace skyramp {

// A list of listeners called in the order they were added; remove() takes the id add() gave.
template <class... Args> class RewardNotification {
public:
    int add(std::function<void(Args...)> listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void fire(Args... args) const {
        const auto copy = listeners_;
        for (const auto& [id, listener] : copy)
            listener(args...);
    }
    size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int lastId_ = 0;
};

// The ten-day reward calendar: which day can be claimed now, by its own clock (the device's
// local time when it starts, advanced by real time every frame, plus a debug offset), and the
// last claim kept in `record` (the game keeps it in saved keys). The next day opens 24 hours after a
// claim; 48 hours without one restart at day 1, and so does the day after the last entry.
class DailyRewards : public Component {
public:
    struct Reward {
        std::string unit;
        int reward = 0;
        int number = 0;
    };

    // Day 1 first; scene content.
    std::vector<Reward> rewards;
    // The day that can be claimed now (1 … rewards.size()), 0 when none.
    int availableReward = 0;
    // The last claimed day, 0 when none (or when the calendar restarted).
    int lastReward = 0;
    // Where the last claim is kept; handed over by the game. Without one nothing was claimed
    // and claims are not remembered.
    std::shared_ptr<RewardRecord> record;
    // Show the calendar at start-up even when nothing can be claimed.
    bool keepOpen = true;
    // Added to the clock (debug controls move time forward with it).
    rewards::Ticks debugTime{0};

    RewardNotification<bool, std::string> onInitialize;
    RewardNotification<int> onClaimPrize;

    // Where the clock starts; the device's local time unless a test sets another.
    static inline std::function<rewards::LocalTime()> deviceClock;

    void start() override;
    void update() override;

    // Works out the available and last claimed day from the saved claim and the clock.
    void CheckRewards();
    // Claims the available day (or logs the attempt when there is none), then re-evaluates.
    void ClaimPrize();
    // The entry of a day, 1-based; nullptr outside the list.
    const Reward* GetReward(int day) const;
    // (last claim + 24 h) − now; zero when nothing was ever claimed.
    rewards::Ticks GetTimeUntilNextReward() const;
    static std::string GetFormattedTime(rewards::Ticks span) { return rewards::formatHours(span); }
    // Moves the clock on by this many seconds.
    void TickTime(double seconds);
    // Deletes the kept claim and forgets it.
    void Reset();
    // The gift button: the calendar opens at the next start-up whatever it offers.
    void OnGiftButton() { keepOpen = true; }

    bool initialized() const { return initialized_; }
    // The clock with the debug offset: what claims are stamped with.
    rewards::LocalTime now() const { return now_ + debugTime; }
    // Sets the clock without the debug offset.
    void setNow(const rewards::LocalTime& time) { now_ = time; }
    bool hasLastRewardTime() const { return lastRewardTime_.has_value(); }

private:
    rewards::LocalTime now_{};
    std::optional<rewards::LocalTime> lastRewardTime_;
    bool initialized_ = false;
};

} // namespace skyramp
