/*
 * Tests the daily reward calendar from the saved last claim to the text on its rows. The fixture
 * replaces the device clock with one it holds, and open() builds the calendar controller, its
 * reward service and the rows by hand. A test usually writes a saved claim, opens the calendar,
 * runs a frame so the service can work out the day on offer, and then claims or lets time pass.
 * The results are read from the saved values, the service and the row widgets. Saved values have
 * to be written before open(), because the day on offer is worked out from them as the calendar
 * starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/rewards/DailyRewardUI.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/ui/UiText.h"
#include "services/rewards/DailyRewardsInterface.h"

using namespace skyramp;
using rewards::localTime;
using State = DailyRewardUI::DailyRewardState;

namespace {

// Serves both as the moment of the earlier claim and as the clock's default, so the hours given to
// claimedEarlier() are exactly the time since that claim.
const rewards::LocalTime kClaimTime = localTime(2026, 12, 23, 10);

struct DailyRewardsFixture : ::testing::Test {
    Engine engine;
    DailyRewardsInterface* calendar = nullptr;
    DailyRewards* service = nullptr;
    SceneObject* menu = nullptr;
    rewards::LocalTime clock = kClaimTime;

    // deviceClock is shared by all DailyRewards objects and this function captures the fixture, so
    // the destructor has to clear it. Otherwise it would point to a fixture that is gone.
    DailyRewardsFixture() {
        engine.log().echoToStderr(false);
        DailyRewards::deviceClock = [this] { return clock; };
    }
    ~DailyRewardsFixture() override { DailyRewards::deviceClock = nullptr; }

    // The calendar as the main menu builds it: a controller, its service and ten rows.
    void open() {
        Engine::ConstructionScope scope(engine);
        SceneObject& root = engine.createObject("Calendar");
        calendar = root.addComponent<DailyRewardsInterface>();
        service = root.addComponent<DailyRewards>();
        const int amounts[] = {100, 0, 200, 0, 300, 400, 0, 500, 1000, 2000};
        // An amount of 0 marks a car day, which here means days 2, 4 and 7.
        for (int amount : amounts)
            service->rewards.push_back({amount > 0 ? "COINS" : "NEW CAR", amount, 0});
        calendar->DailyRewardPanel = &root.createChild("DailyRewardPanel");
        menu = &engine.createObject("ThisMainMenuPanel");
        calendar->VehicleSelectionPanel = menu;
        calendar->panelReward = &root.createChild("panelReward");
        calendar->panelReward->hide();
        calendar->dayText = root.createChild("dayText").addComponent<UiText>();
        calendar->textReward = root.createChild("textReward").addComponent<UiText>();
        calendar->textTimeDue = root.createChild("textTimeDue").addComponent<UiText>();
        // Row i shows day i + 1, and TotalRewards is filled in the same order, so one index serves
        // rewards, rows and prize pictures.
        for (int i = 0; i < 10; ++i) {
            SceneObject& row = calendar->DailyRewardPanel->createChild("Day" + std::to_string(i + 1));
            auto* ui = row.addComponent<DailyRewardUI>();
            ui->textTimer = row.createChild("Timer").addComponent<UiText>();
            ui->claimButton1 = &row.createChild("Claim");
            ui->claimButton2 = &row.createChild("ClaimVideo");
            ui->imageClaimed = &row.createChild("Claimed");
            calendar->dailyRewardsUI.push_back(ui);
            calendar->TotalRewards.push_back(&root.createChild("Reward" + std::to_string(i + 1)));
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(1.0f / 60);
    }
    // A previous session claimed `day` at kClaimTime; this one starts `hours` later.
    void claimedEarlier(int day, int hours) {
        saved::set(keys::LastReward, day);
        saved::set(keys::LastRewardTime, rewards::toRoundTripText(kClaimTime));
        // Negative hours put the clock before the claim, as when a player sets the device's time
        // back.
        clock = kClaimTime + std::chrono::hours{hours};
    }
    // Tests that loop over cases call this first, or the day, time and coins saved by one case
    // would carry over into the next.
    void clearStore() {
        for (const auto& entry : engine.store().entries())
            engine.store().deleteKey(entry.key);
    }
    // Days count from 1 and the list from 0, so day 3 is element 2. The calendar must be open.
    State state(int day) const { return calendar->dailyRewardsUI[size_t(day - 1)]->state; }
    std::string timer(int day) const { return calendar->dailyRewardsUI[size_t(day - 1)]->textTimer->text; }
};

} // namespace

TEST_F(DailyRewardsFixture, AFirstStartOffersDayOne) {
    open();
    frames(2);
    EXPECT_EQ(service->availableReward, 1);
    EXPECT_EQ(state(1), State::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(state(2), State::UNCLAIMED_UNAVAILABLE);
    EXPECT_TRUE(calendar->readyToClaim);
    EXPECT_TRUE(calendar->DailyRewardPanel->activeSelf());
    EXPECT_TRUE(calendar->dailyRewardsUI[0]->claimButton1->activeSelf());
    EXPECT_FALSE(calendar->dailyRewardsUI[1]->claimButton1->activeSelf());
    EXPECT_EQ(calendar->textTimeDue->text, "You can claim your reward!");
}

TEST_F(DailyRewardsFixture, TheDayOnOfferDependsOnTheTimeSinceTheLastClaim) {
    struct Case {
        int claimed, hoursLater, expected;
    };
    // 30 hours after day 3 brings day 4, while 50 hours is too long a gap and starts again at day
    // 1. After day 10 the calendar also returns to day 1. Ten hours is too early, so nothing is on
    // offer (0). A clock 30 hours before the claim still offers the next day.
    for (const Case c : {Case{3, 30, 4}, Case{3, 50, 1}, Case{10, 25, 1}, Case{3, 10, 0}, Case{5, -30, 6}}) {
        clearStore();
        claimedEarlier(c.claimed, c.hoursLater);
        open();
        frames(1);
        EXPECT_EQ(service->availableReward, c.expected) << c.claimed << " then " << c.hoursLater << " h";
        EXPECT_EQ(calendar->readyToClaim, c.expected > 0);
        if (c.expected > 0) {
            EXPECT_EQ(state(c.expected), State::UNCLAIMED_AVAILABLE);
        }
        // The menu panel is an object of its own, not a child of the calendar, so it has to be
        // destroyed separately. A frame then runs before the next case builds both again.
        engine.destroy(&calendar->gameObject());
        engine.destroy(menu);
        frames(1);
    }
}

TEST_F(DailyRewardsFixture, AClaimSavesTheDayAndTheTimeAsRoundTripText) {
    claimedEarlier(2, 24);
    service = nullptr;
    open();
    frames(1);
    calendar->ButtonClaimFunc();
    EXPECT_EQ(saved::get(keys::LastReward), 3);
    const std::string stamp = saved::get(keys::LastRewardTime);
    // The claim is stamped with the fixture's clock, 24 hours after 23 December at 10:00.
    EXPECT_EQ(stamp.substr(0, 19), "2026-12-24T10:00:00");
    // Only the length is compared: 19 characters of date and time, 8 of fraction and 6 of offset,
    // 33 in all.
    EXPECT_EQ(stamp.size(), std::string("2026-12-24T10:00:00.0000000+00:00").size());
    ASSERT_TRUE(rewards::parseRoundTripText(stamp).has_value());
    EXPECT_EQ(rewards::toRoundTripText(*rewards::parseRoundTripText(stamp)), stamp);
    EXPECT_EQ(service->availableReward, 0);
    EXPECT_FALSE(calendar->readyToClaim);
    EXPECT_EQ(state(3), State::CLAIMED);
    EXPECT_TRUE(calendar->panelReward->activeSelf());
    // Element 2 is the prize picture of day 3, and the picture of day 1 must stay hidden.
    EXPECT_TRUE(calendar->TotalRewards[2]->activeSelf());
    EXPECT_FALSE(calendar->TotalRewards[0]->activeSelf());
}

TEST_F(DailyRewardsFixture, RoundTripTextKeepsTheLocalOffset) {
    // An offset of -150 minutes is written as -02:30. The text keeps the local time, and reading
    // it back must give the same instant.
    const auto time = localTime(2026, 3, 1, 23, 30, 5, std::chrono::minutes{-150});
    EXPECT_EQ(rewards::toRoundTripText(time), "2026-03-01T23:30:05.0000000-02:30");
    const auto read = rewards::parseRoundTripText("2026-03-01T23:30:05.0000000-02:30");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->instant, time.instant);
    EXPECT_FALSE(rewards::parseRoundTripText("yesterday").has_value());
}

TEST_F(DailyRewardsFixture, EachDayPaysItsReward) {
    struct Case {
        int day;
        int coins;
        const char* dayText;
        const char* rewardText;
    };
    const Case cases[] = {{1, 100, "DAY 1", "100"},
                          {2, 0, "DAY 2", "0"},
                          {4, 0, "DAY 4", "0"},
                          {7, 0, "DAY 7", "0"},
                          {8, 500, "DAY 8", "500"},
                          {9, 1000, "DAY 9", "1000CAR9"},
                          {10, 2000, "DAY 10", "2000EVERYTHING"}};
    for (const Case& c : cases) {
        clearStore();
        saved::set(keys::TotalEarning, 50);
        // Day 1 needs no earlier claim. For the others, the day before was claimed exactly 24
        // hours ago, which is already long enough for the next reward.
        if (c.day > 1)
            claimedEarlier(c.day - 1, 24);
        open();
        frames(1);
        ASSERT_EQ(service->availableReward, c.day);
        calendar->ButtonClaimFunc();
        // The purse starts at 50 to show that coins are added and not written over: day 8 leaves
        // 550, and a car day leaves 50.
        EXPECT_EQ(saved::get(keys::TotalEarning), 50 + c.coins) << "day " << c.day;
        EXPECT_EQ(calendar->dayText->text, c.dayText);
        EXPECT_EQ(calendar->textReward->text, c.rewardText);
        engine.destroy(&calendar->gameObject());
        engine.destroy(menu);
        frames(1);
    }
}

TEST_F(DailyRewardsFixture, ASecondClaimOnlyLogsTheAttempt) {
    open();
    frames(1);
    calendar->ButtonClaimFunc();
    const int coins = saved::get(keys::TotalEarning);
    const std::string stamp = saved::get(keys::LastRewardTime);
    // The panel is hidden by hand so that the last check can tell whether the second claim opened
    // it again.
    calendar->panelReward->hide();
    calendar->ButtonClaimFunc();
    EXPECT_EQ(engine.log().count("Error! The player is trying to claim the same reward twice."), 1u);
    EXPECT_EQ(saved::get(keys::TotalEarning), coins);
    EXPECT_EQ(saved::get(keys::LastRewardTime), stamp);
    EXPECT_EQ(saved::get(keys::LastReward), 1);
    EXPECT_FALSE(calendar->panelReward->activeSelf());
}

TEST_F(DailyRewardsFixture, RowTimersCountWholeDaysAndTickDownPerPhysicsStep) {
    claimedEarlier(1, 24);
    open();
    frames(1);
    ASSERT_EQ(calendar->dayNum, 2);
    EXPECT_EQ(timer(1), "CLAIMED");
    EXPECT_EQ(timer(2), "") << "the day on offer is not labelled claimed";
    // TimerUI counts from 0, so element 2 is row 3. With day 2 on offer, that row is one day away,
    // and row 10 is eight days away, or 192 hours.
    EXPECT_FLOAT_EQ(calendar->TimerUI[2], 86400.0f);
    EXPECT_FLOAT_EQ(calendar->TimerUI[3], 2 * 86400.0f);
    calendar->UpdateUI();
    EXPECT_EQ(timer(3), "24:00:00");
    EXPECT_EQ(timer(4), "48:00:00");
    EXPECT_EQ(timer(10), "192:00:00");
    const float before = calendar->TimerUI[2];
    // Steps of 0.25 s have an exact binary value, so four of them take exactly one second off the
    // timer.
    engine.time().setFixedDeltaTime(0.25f);
    for (int i = 0; i < 4; ++i)
        engine.runFrame(0.25f);
    EXPECT_FLOAT_EQ(before - calendar->TimerUI[2], 1.0f);
    EXPECT_EQ(timer(3), "23:59:59");
    // 3725 s is 1 hour (3600), 2 minutes (120) and 5 seconds.
    EXPECT_EQ(calendar->SetTimeSpan(3725.0f), "01:02:05");
}

// Guards the far rows against rounding. Floats near 691,200 s (192 hours) lie 0.0625 apart, so
// taking off a step of about 0.033 s would remove either nothing or nearly twice too much, and the
// row would drift away from real time.
TEST_F(DailyRewardsFixture, EveryRowTimerKeepsRealTimeAtTheDefaultPhysicsStep) {
    claimedEarlier(1, 24);
    open();
    frames(1);
    calendar->UpdateUI();
    ASSERT_EQ(timer(10), "192:00:00");
    // 30 s of play at 30 frames a second, one default-length step each: the week-long rows
    // must count the same 30 s as the next day's row.
    for (int i = 0; i < 900; ++i)
        engine.runFrame(float(engine.time().fixedDeltaTime()));
    const double elapsed = 86400.0 - calendar->TimerUI[2]; // as the next day's row counted it
    EXPECT_NEAR(elapsed, 30.0, 0.1);
    // Row index 3 starts at two days and index 9 at eight. Each must have lost the same time as
    // index 2.
    for (size_t row = 3; row < 10; ++row)
        EXPECT_NEAR(86400.0 * double(row - 1) - calendar->TimerUI[row], elapsed, 1e-6) << "row " << row + 1;
    // Slightly more than 30 s have passed, and the text drops the fraction, so it shows 29 and not
    // 30.
    EXPECT_EQ(timer(10), "191:59:29");
}

TEST_F(DailyRewardsFixture, TheStatusTextCountsDownToTheNextReward) {
    // 20 hours after the claim, 4 of the 24 hours are left.
    claimedEarlier(4, 20);
    open();
    frames(1);
    EXPECT_FALSE(calendar->readyToClaim);
    EXPECT_EQ(calendar->textTimeDue->text, "Come back in 04:00:00 for your next reward");
    EXPECT_NEAR(calendar->TimerUI[4], 4 * 3600.0f, 1.0f) << "the next row agrees with the status line";
    EXPECT_NEAR(calendar->TimerUI[5], 28 * 3600.0f, 1.0f) << "and the one after comes a day later";
    EXPECT_EQ(timer(4), "CLAIMED");
    // 4 hours less 3661 s leaves 02:58:59, and the frame that follows takes it just below that, so
    // the text shows 02:58:58.
    service->TickTime(3600.0 + 61.0);
    frames(1);
    EXPECT_EQ(calendar->textTimeDue->text.substr(0, 21), "Come back in 02:58:58");
    // Three more hours are longer than the time left, so day 5 comes on offer.
    service->TickTime(3 * 3600.0);
    frames(1);
    EXPECT_TRUE(calendar->readyToClaim);
    EXPECT_EQ(service->availableReward, 5);
    EXPECT_EQ(calendar->textTimeDue->text, "You can claim your reward!");
}

TEST_F(DailyRewardsFixture, ClosingTheCalendarRunsTheOpeningSequence) {
    open();
    SceneObject& car0 = engine.createObject("Car0");
    SceneObject& car3 = engine.createObject("Car3");
    SceneObject& objects = engine.createObject("MenuObjects");
    car0.hide();
    car3.hide();
    // The empty entries check that the sequence copes with gaps in the list of cars.
    calendar->MMLiveCars = {&car0, nullptr, nullptr, &car3};
    calendar->MenuObjects = &objects;
    frames(1);
    EXPECT_FALSE(objects.activeSelf());
    calendar->RewardOffFun();
    EXPECT_FALSE(calendar->DailyRewardPanel->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
    // Two frames after closing, car 3 is on show. Ten seconds later car 0 has taken its place and
    // the menu objects have appeared.
    frames(2);
    EXPECT_TRUE(car3.activeSelf());
    EXPECT_FALSE(car0.activeSelf());
    for (int i = 0; i < 10 * 60; ++i)
        engine.runFrame(1.0f / 60);
    EXPECT_TRUE(car0.activeSelf());
    EXPECT_FALSE(car3.activeSelf());
    EXPECT_TRUE(objects.activeSelf());
}

TEST_F(DailyRewardsFixture, VehicleRewardsUnlockAndSelect) {
    open();
    // The reward's flag uses the car's number from 1, while the selected vehicle is saved counting
    // from 0, so car 4 is saved as vehicle 3.
    calendar->CarNo4();
    EXPECT_EQ(saved::get(keys::dailyRewardCar(4)), 1);
    EXPECT_EQ(saved::get(keys::Vehicle), 3);
    calendar->CarNo9();
    EXPECT_EQ(saved::get(keys::dailyRewardCar(10)), 1);
    EXPECT_EQ(saved::get(keys::Vehicle), 9);
    calendar->CarNo12();
    EXPECT_EQ(saved::get(keys::Vehicle), 11);
    calendar->Day10();
    EXPECT_EQ(saved::get(keys::UnlockedAllCars), 1);
}

// Saved values at the ends of the int range (a hand-edited save): the coins stop at the top,
// a day past the calendar counts as its last day, and a huge test shift neither wraps the
// clock nor is saved back larger than the clock can hold.
TEST_F(DailyRewardsFixture, SavedValuesAtTheEndsOfTheIntRangeNeitherWrapNorBreakTheCalendar) {
    struct Case {
        const char* name;
        int coins, lastReward, debugHours;
        int day;        // on offer
        int coinsAfter; // once it is claimed
    };
    // Day 1 pays 100 coins: 50 becomes 150, but INT_MAX - 50 has room for only 50 more and stops
    // at INT_MAX. A last claim of INT_MAX counts as day 10, after which day 1 follows.
    const Case cases[] = {{"coins near the top", INT_MAX - 50, 0, 0, 1, INT_MAX},
                          {"a claimed day past the calendar", 50, INT_MAX, 0, 1, 150},
                          {"a claimed day below it", 50, INT_MIN, 0, 1, 150},
                          {"the clock shifted as far ahead as an int goes", 50, 3, INT_MAX, 1, 150},
                          {"and as far back", 50, 3, -INT_MAX, 1, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearStore();
        saved::set(keys::TotalEarning, c.coins);
        // A last reward of 0 stands for no earlier claim, so neither the day nor a time is saved.
        if (c.lastReward != 0)
            claimedEarlier(c.lastReward, 24);
        saved::set(keys::DebugTime, c.debugHours);
        open();
        frames(1);
        ASSERT_EQ(service->availableReward, c.day);
        calendar->ButtonClaimFunc();
        EXPECT_EQ(saved::get(keys::TotalEarning), c.coinsAfter);
        EXPECT_EQ(saved::get(keys::LastReward), c.day);
        // Widening to 64 bits comes before abs(), because the absolute value of INT_MIN does not
        // fit in an int.
        EXPECT_LT(std::abs(int64_t(saved::get(keys::DebugTime))), int64_t(INT_MAX))
            << "the shift saved back is one the clock can hold";
        engine.destroy(&calendar->gameObject());
        engine.destroy(menu);
        frames(1);
    }
}
