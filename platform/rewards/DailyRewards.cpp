/*
 * Decides which reward day can be claimed from the time since the last recorded claim. start sets
 * the clock and debug offset, then CheckRewards derives the state; update moves the clock on.
 * ClaimPrize notifies listeners, saves, and runs CheckRewards again, which rereads the record.
 */
#include "platform/rewards/DailyRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace skyramp {

using namespace std::chrono;
using rewards::Ticks;

namespace {
// The test shift is held within a hundred years: the clock never wraps and its text keeps a
// four-digit year.
constexpr int64_t kMostShiftHours = 24LL * 365 * 100;

// Clamped before the conversion, as a huge hour count would overflow in 100 ns ticks.
Ticks shiftOf(int64_t hoursShift) {
    return duration_cast<Ticks>(hours{std::clamp<int64_t>(hoursShift, -kMostShiftHours, kMostShiftHours)});
}
} // namespace

void DailyRewards::start() {
    now_ = deviceClock ? deviceClock() : rewards::deviceLocalTime();
    debugTime = shiftOf(record ? record->debugHours() : 0);
    if (rewards.empty()) {
        onInitialize.fire(true, "There are no rewards to hand out");
        return;
    }
    CheckRewards();
    initialized_ = true;
    onInitialize.fire(false, "");
}

void DailyRewards::update() {
    TickTime(engine().time().unscaledDeltaTime());
}

void DailyRewards::TickTime(double seconds) {
    // Rounded to the nearest tick: 1/60 s becomes 166667 ticks.
    now_.instant += Ticks{int64_t(std::llround(seconds * double(Ticks::period::den)))};
}

void DailyRewards::CheckRewards() {
    // A saved day outside the calendar (a hand-edited save) counts as its nearest end.
    lastReward = std::clamp(record ? record->lastReward() : 0, 0, int(rewards.size()));
    const std::string saved = record ? record->lastRewardTime() : std::string();
    // Unreadable text counts as no claim, which offers day 1.
    lastRewardTime_ = saved.empty() ? std::nullopt : rewards::parseRoundTripText(saved);
    if (!lastRewardTime_) {
        availableReward = 1;
        return;
    }
    const Ticks between = now().instant - lastRewardTime_->instant;
    const auto hoursBetween = duration_cast<duration<double, std::ratio<3600>>>(between).count();
    // Whole days, in either direction: 30 hours gives 1 and 48 gives 2, and a clock set back 50
    // hours also gives 2, a restart.
    const int days = int(std::abs(hoursBetween) / 24.0);
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1) {
        if (lastReward == int(rewards.size())) {
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
            engine().log().info(" Player can claim prize " + std::to_string(availableReward));
        }
    } else {
        availableReward = 1;
        lastReward = 0;
        engine().log().info(" Prize reset ");
    }
}

void DailyRewards::ClaimPrize() {
    if (availableReward > 0) {
        // Copied first, so the same day is saved even if a listener changes availableReward.
        const int day = availableReward;
        onClaimPrize.fire(day);
        if (record)
            record->save(day, rewards::toRoundTripText(now()),
                         int(duration_cast<hours>(shiftOf(duration_cast<hours>(debugTime).count())).count()));
    } else {
        engine().log().error("Error! The player is trying to claim the same reward twice.");
    }
    CheckRewards();
}

const DailyRewards::Reward* DailyRewards::GetReward(int day) const {
    if (day < 1 || day > int(rewards.size()))
        return nullptr;
    return &rewards[size_t(day - 1)];
}

Ticks DailyRewards::GetTimeUntilNextReward() const {
    if (!lastRewardTime_)
        return Ticks{0};
    // Negative once 24 hours have passed. A claim at 10:00 read at 15:30 leaves 18:30:00.
    return (lastRewardTime_->instant + hours{24}) - now().instant;
}

void DailyRewards::Reset() {
    if (record)
        record->clear();
    // availableReward and lastReward keep their values until CheckRewards next runs.
    lastRewardTime_.reset();
}

} // namespace skyramp
