/*
 * Checks how a run's time is formatted, stored and shown. Where a real time is needed, the
 * autopilot drives level 1 to its finish; the display tests instead write an outcome and a time
 * into the saved state and open the results canvas by hand. Both then read the texts from the
 * RunTimePanel of the loaded scene. The level grid is checked in a similar way, from best times
 * saved before its scene loads.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/LevelCatalog.h"
#include "core/RunTimes.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "game/DrivingSceneFixture.h"
#include "menus/Levelselection.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DriverInput.h"
#include "results/RunTimePanel.h"

using namespace skyramp;

namespace {

struct RunTimesFixture : skyramp::testing::DrivingSceneFixture {
    RunTimePanel* panel() const { return engine.findComponent<RunTimePanel>(); }
    // Level 1 driven to the results screen by the full autopilot; returns the run's time.
    float driveLevelOne() {
        engine.system<VehicleInputSystem>()->autopilot = true;
        EXPECT_NE(loadLevel(1), nullptr);
        // The loop gives up after 5400 frames, 90 seconds of game time, so a run that does not end
        // fails on the saved outcome below instead of hanging the test.
        for (int frame = 0; frame < 60 * 90 && !gm->runEnded(); ++frame)
            engine.runFrame(1.0f / 60);
        engine.runFrame(1.0f / 60); // the results screen starts
        EXPECT_EQ(saved::get(keys::GameOver), "LevelComplete");
        return gm->finishSeconds();
    }
    // The results of a completed level 1 run of `seconds`, as the driving scene hands them over.
    void showCompletion(float seconds, const char* outcome = "LevelComplete") {
        ASSERT_NE(loadLevel(1), nullptr);
        engine.runFrame(1.0f / 60);
        // The outcome and the times go in before the canvas is shown, because the panel's display
        // depends on these saved values; the frame after that lets it fill its texts.
        saved::set(keys::GameOver, outcome);
        saved::set(keys::Earning, 650);
        saved::set(keys::Time, 5);
        saved::set(keys::RunTime, seconds);
        gm->gamestatuscanvas->show();
        engine.runFrame(1.0f / 60);
    }
};

} // namespace

TEST(RunTimes, TimesReadAsMinutesSecondsAndTenths) {
    // Tenths are cut, not rounded: 59.99 stays 0:59.9 instead of becoming 1:00.0, and 125.05 gives
    // 2:05.0. A negative time reads as zero.
    const std::pair<float, const char*> cases[] = {{0.0f, "0:00.0"},  {18.46f, "0:18.4"}, {59.99f, "0:59.9"},
                                                   {60.0f, "1:00.0"}, {78.46f, "1:18.4"}, {125.05f, "2:05.0"},
                                                   {-3.0f, "0:00.0"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(runTimeText(seconds), text) << seconds;
}

// A completed run keeps its time as the level's best only when it beats the one saved.
TEST_F(RunTimesFixture, TheBestTimeIsKeptOnlyWhenARunBeatsIt) {
    struct Case {
        std::optional<float> before;
        bool replaced;
    };
    // 5 seconds is faster than the drive can be, so it must stay; 500 is beyond the 90 second
    // limit in driveLevelOne, so a finished run beats it.
    for (const Case& c : {Case{std::nullopt, true}, Case{5.0f, false}, Case{500.0f, true}}) {
        SCOPED_TRACE(c.before ? std::to_string(*c.before) : "none");
        // Each pass finishes level 1 and leaves a best time behind. It is removed here so that the
        // pass starts from its own value, or from no value at all.
        saved::remove(keys::bestTime(1).name);
        if (c.before)
            saved::set(keys::bestTime(1), *c.before);
        const float run = driveLevelOne();
        ASSERT_GT(run, 1.0f);
        EXPECT_FLOAT_EQ(saved::get(keys::RunTime), run);
        EXPECT_FLOAT_EQ(saved::get(keys::bestTime(1)), c.replaced ? run : *c.before);
        EXPECT_FLOAT_EQ(saved::get(keys::bestTime(2)), 0.0f) << "other levels keep theirs";

        RunTimePanel* p = panel();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->runside->activeInHierarchy());
        EXPECT_EQ(p->runtimetext->text, runTimeText(run));
        EXPECT_EQ(p->besttimetext->text, runTimeText(c.replaced ? run : *c.before));
        EXPECT_EQ(p->bestlabeltext->text, c.replaced ? "NEW BEST" : "BEST");
    }
}

// The star time shown is the one the run's time earned against the level's three.
TEST_F(RunTimesFixture, TheResultsShowTheStarTimeTheRunEarned) {
    const StarTimes level = content::gameLevels().level(1)->starTimes;
    ASSERT_TRUE(level.given());
    // The limits are inclusive: a run of exactly the gold time earns gold and one of exactly the
    // bronze time earns bronze, while a tenth of a second more falls to the next result.
    const std::pair<float, const char*> cases[] = {{level.gold - 0.5f, "GOLD TIME"},
                                                   {level.gold, "GOLD TIME"},
                                                   {level.gold + 0.1f, "SILVER TIME"},
                                                   {level.bronze, "BRONZE TIME"},
                                                   {level.bronze + 0.1f, "NO STAR TIME"}};
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        // With gold and silver both at 30, say, the 30.1 case would already be past silver and
        // could not read SILVER TIME.
        if (level.silver < level.gold + 0.1f && std::string(text) == "SILVER TIME")
            continue; // the level's silver and gold are one time
        showCompletion(seconds);
        RunTimePanel* p = panel();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->startimetext->text, text);
        EXPECT_EQ(p->runtimetext->text, runTimeText(seconds));
    }
}

// A valid time of 20 seconds is saved just as for a completed run, so it is the outcome alone that
// must hide both sides of the panel.
TEST_F(RunTimesFixture, FailedRunsShowNoTimes) {
    for (const char* outcome : {"TimeUp", "Crash"}) {
        showCompletion(20.0f, outcome);
        RunTimePanel* p = panel();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->runside->activeInHierarchy()) << outcome;
        EXPECT_FALSE(p->bestside->activeInHierarchy()) << outcome;
    }
}

// The level grid shows the best time on the tile of each level finished, and none elsewhere.
TEST_F(RunTimesFixture, TheLevelTilesShowTheBestTimes) {
    saved::set(keys::UnlockedLevel, 5);
    saved::set(keys::bestTime(3), 42.46f);
    saved::set(keys::bestTime(1), 81.0f);
    engine.loadScene("LevelPanel");
    engine.runFrame(1.0f / 60);
    Levelselection* ls = Levelselection::instance;
    ASSERT_NE(ls, nullptr);
    ASSERT_EQ(ls->TotalBestTimes.size(), 20u);
    for (int level = 1; level <= 20; ++level) {
        UiText* t = ls->TotalBestTimes[size_t(level - 1)];
        // Tiles cut to tenths as well, so 42.46 reads 0:42.4. Level 2 is unlocked but has no saved
        // time, so its text must be empty and its object inactive, like the rest.
        const char* expected = level == 1 ? "BEST 1:21.0" : level == 3 ? "BEST 0:42.4" : "";
        EXPECT_EQ(t->text, expected) << level;
        EXPECT_EQ(t->gameObject().activeSelf(), *expected != '\0') << level;
    }
}
