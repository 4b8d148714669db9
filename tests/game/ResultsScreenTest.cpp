/*
 * Checks the results screen after a run: stars, counters, credit, level unlocking, the rating
 * prompt, where "next" leads and which events are reported. endRun() plays the part of the driving
 * scene by storing the outcome and showing the results canvas, after which the tests read the
 * widgets and the saved keys. Credit and unlocking are done by the time it returns, while stars
 * and counters need further frames through run(). Saved values persist from one endRun() to the
 * next, which the tests about every third completion or press rely on.
 */
#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "results/GameStatusManager.h"
#include "results/ShiningItem.h"
#include <climits>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

using namespace skyramp;

namespace {

// The driving scene with a run that has just ended: the hand-over keys written, the results
// canvas shown, so its controller starts exactly as it does after a real run.
struct ResultsFixture : ::testing::Test {
    Engine engine;
    // Set by endRun(), which loads the scene anew, so it belongs to the latest run only.
    GameStatusManager* rs = nullptr;

    ResultsFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        content::registerAll(engine);
    }
    // The order matters. Level and mode are stored before the scene loads, and the outcome,
    // earning and time before the canvas is shown, because the results controller starts from
    // them. The last frame lets that start happen, so callers can check the credit straight away.
    void endRun(int level, const char* outcome, int earning, int time, bool freeRoam = false) {
        saved::set(keys::Level, level);
        saved::set(keys::FreeMode, freeRoam ? 1 : 0);
        engine.loadScene("GameplayPanel");
        engine.runFrame(1.0f / 60);
        saved::set(keys::GameOver, outcome);
        saved::set(keys::Earning, earning);
        saved::set(keys::Time, time);
        GamePlayManager::instance->gamestatuscanvas->show();
        rs = GameStatusManager::instance;
        engine.runFrame(1.0f / 60);
    }
    void run(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            engine.runFrame(1.0f / 60);
    }
    // Counts the stars that are shown, whatever their colour, so a failed run with its one
    // unearned star gives 1.
    int stars() const {
        return int(rs->Star1->activeSelf()) + int(rs->Star2->activeSelf()) + int(rs->Star3->activeSelf());
    }
    // Presses next and lets the 2 s wait pass; returns the scene that was loaded.
    std::string pressNext() {
        rs->nextbtnfun();
        run(2.1f);
        return engine.activeScene().name();
    }
};

} // namespace

TEST_F(ResultsFixture, FailuresShowOneStarZerosAndAShiningRestart) {
    struct Case {
        const char* outcome;
        const char* text;
    };
    for (const Case& c : {Case{"TimeUp", "TIME'S UP"}, Case{"Crash", "LEVEL FAIL"}}) {
        // Set again on each pass, so both failures have to leave the same 500 untouched.
        saved::set(keys::TotalEarning, 500);
        endRun(3, c.outcome, 0, 0);
        run(1.0f);
        EXPECT_EQ(rs->statustext->text, c.text);
        EXPECT_EQ(stars(), 1);
        EXPECT_EQ(rs->Star1->getComponent<UiImage>()->color,
                  rs->Star1->parent()->findChild("StarSlot")->getComponent<UiImage>()->color)
            << "the failed run's star shows unearned";
        for (UiText* t : {rs->earningtext, rs->timertext, rs->netearningtext})
            EXPECT_EQ(t->text, "0");
        EXPECT_FALSE(rs->nextbtn->activeSelf());
        EXPECT_TRUE(rs->restartbtn->getComponent<ShiningItem>()->enabled());
        EXPECT_EQ(saved::get(keys::TotalEarning), 500);
        EXPECT_EQ(rs->totalearningtext->text, "500$");
    }
}

TEST_F(ResultsFixture, CompletionCreditsCountsToTheFullNetEarningAndUnlocksOnlyTheNewestLevel) {
    saved::set(keys::UnlockedLevel, 4);
    saved::set(keys::TotalEarning, 100);
    endRun(4, "LevelComplete", 650, 42);
    // The net earning is the earning plus the time: 100 + 650 + 42 = 792. It is read before the
    // counters have run, so the credit cannot depend on the animation finishing.
    EXPECT_EQ(saved::get(keys::TotalEarning), 792) << "credited at once";
    EXPECT_EQ(saved::get(keys::UnlockedLevel), 5);
    run(4.0f);
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(rs->earningtext->text, "650");
    EXPECT_EQ(rs->timertext->text, "42");
    EXPECT_EQ(rs->netearningtext->text, "692") << "the net counter shows the whole credit";
    EXPECT_TRUE(rs->coinspanel->activeSelf());
    EXPECT_EQ(rs->totalearningtext->text, "792$");

    // Level 5 is already open, so finishing level 2 again must not move the unlocked level in
    // either direction.
    endRun(2, "LevelComplete", 650, 10); // an older level
    EXPECT_EQ(saved::get(keys::UnlockedLevel), 5);
    saved::set(keys::UnlockedLevel, 20);
    endRun(20, "LevelComplete", 650, 10);
    EXPECT_EQ(saved::get(keys::UnlockedLevel), 20) << "the grid has twenty levels";
}

TEST_F(ResultsFixture, TheCountingSoundPlaysOncePerCounterNotEveryFrame) {
    auto* audio = engine.system<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // Drops whatever was played before, so the count below belongs to this run alone.
    audio->clearPlays();
    endRun(4, "LevelComplete", 650, 42);
    bool heard = false;
    for (int i = 0; i < 4 * 60; ++i) {
        engine.runFrame(1.0f / 60);
        // Sampled on each frame, since the sound is over again by the time the loop ends.
        heard = heard || audio->isClipPlaying("coin");
    }
    ASSERT_TRUE(rs->coinspanel->activeSelf()) << "the counting is over";
    EXPECT_TRUE(heard);
    // Earning, time and net earning: one start each (the counters hand over without a gap).
    EXPECT_GE(audio->playCount("coin"), 1u);
    // Starting the clip on each frame would give a count far above three over these 240 frames.
    EXPECT_LE(audio->playCount("coin"), 3u);
    EXPECT_FALSE(audio->isClipPlaying("coin"));
}

TEST_F(ResultsFixture, EveryThirdCareerCompletionAsksForARatingAndHoldsTheCounting) {
    saved::set(keys::CheckRateUs, 1);
    endRun(1, "LevelComplete", 650, 20, true); // free roam never counts
    EXPECT_EQ(saved::get(keys::CountRate), 0);
    // The two career runs bring the count to 2. The third shows the prompt and sets it back to 0.
    endRun(1, "LevelComplete", 650, 20);
    endRun(2, "LevelComplete", 650, 20);
    EXPECT_EQ(saved::get(keys::CountRate), 2);
    EXPECT_FALSE(rs->RateUsPanel->activeSelf());
    endRun(3, "LevelComplete", 650, 20);
    EXPECT_TRUE(rs->RateUsPanel->activeSelf());
    EXPECT_EQ(saved::get(keys::CountRate), 0);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    // With the time scale at 0 the frames of run() still pass but game time stands still, so the
    // text must not change in those three seconds.
    const std::string counted = rs->earningtext->text;
    run(3.0f);
    EXPECT_EQ(rs->earningtext->text, counted) << "counting waits while the prompt is up";
    EXPECT_LE(stars(), 1) << "the reveal waits too (its first step is only a frame away)";
    // The dim stars are indexed from 0: after a choice of two, [1] is lit and [2] is dim. A choice
    // of five lights [4] as well and swaps RateLater for RateNow.
    rs->star2btnfun();
    EXPECT_TRUE(rs->RateUsDimStars[2]->activeInHierarchy()) << "unchosen stars show dim";
    EXPECT_FALSE(rs->RateUsDimStars[1]->activeInHierarchy());
    rs->star5btnfun();
    EXPECT_FALSE(rs->RateUsDimStars[4]->activeInHierarchy());
    EXPECT_TRUE(rs->RateNow->activeSelf());
    EXPECT_FALSE(rs->RateLater->activeSelf());
    rs->RateUsNow();
    EXPECT_EQ(engine.device().openedLinks().size(), 1u);
    EXPECT_FALSE(rs->RateUsPanel->activeSelf());
    // Closing the prompt lets the counting go on to its end: 650 + 20 = 670.
    run(4.0f);
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(rs->netearningtext->text, "670");
}

TEST_F(ResultsFixture, NextLeadsOnThroughTheCareerThenToRandomLevels) {
    saved::set(keys::CheckRateUs, 1);
    saved::set(keys::CountNext, 0);
    // The ten completions in this test only bring the count up to about -990, far from the three
    // that would raise the prompt.
    saved::set(keys::CountRate, -1000); // keep the rating prompt (which pauses) out of the way
    endRun(1, "LevelComplete", 650, 5);
    EXPECT_EQ(pressNext(), "GameplayPanel");
    EXPECT_EQ(saved::get(keys::Level), 2);
    endRun(2, "LevelComplete", 650, 5);
    EXPECT_EQ(pressNext(), "GameplayPanel");
    endRun(3, "LevelComplete", 650, 5);
    // Two presses counted so far. The third goes to the level selection and starts the count
    // again, yet the next level is still stored as 4.
    EXPECT_EQ(saved::get(keys::CountNext), 2);
    EXPECT_EQ(pressNext(), "LevelPanel") << "every third press visits the level selection";
    EXPECT_EQ(saved::get(keys::CountNext), 0);
    EXPECT_EQ(saved::get(keys::Level), 4);

    // Going on from level 19 leads to 20 and sets the flag that makes later presses pick levels at
    // random.
    endRun(19, "LevelComplete", 650, 5);
    pressNext();
    EXPECT_EQ(saved::get(keys::RamdomLevels), 1);
    EXPECT_EQ(saved::get(keys::Level), 20);
    // Six presses would include two detours if the every-third rule still applied.
    for (int i = 0; i < 6; ++i) {
        endRun(saved::get(keys::Level), "LevelComplete", 650, 5);
        EXPECT_EQ(pressNext(), "GameplayPanel") << "random levels never detour";
        int level = saved::get(keys::Level);
        EXPECT_TRUE(level >= 1 && level <= 19) << level;
    }
}

TEST_F(ResultsFixture, LevelTwentyWithoutTheRandomFlagLeadsToAnExistingLevel) {
    saved::set(keys::CheckRateUs, 1);
    saved::set(keys::RamdomLevels, 0);
    // Simply adding one would store 21, which the grid of twenty levels does not have.
    endRun(20, "LevelComplete", 650, 5);
    pressNext();
    int level = saved::get(keys::Level);
    EXPECT_TRUE(level >= 1 && level <= 19) << level;
}

TEST_F(ResultsFixture, APaidRewardShowsTheTotalWithoutTheDollarSign) {
    saved::set(keys::TotalEarning, 1000);
    endRun(1, "TimeUp", 0, 0);
    // Shown by hand in place of a reward being paid. The run earned nothing, so the text is the
    // stored 1000 as it stands.
    rs->RewardSuccessPanel->show();
    rs->RewardSuccessOk();
    EXPECT_FALSE(rs->RewardSuccessPanel->activeSelf());
    EXPECT_EQ(rs->totalearningtext->text, "1000");
}

TEST_F(ResultsFixture, OutcomesAreReportedOnlyWhileOnline) {
    saved::set(keys::CheckRateUs, 1);
    auto* analytics = engine.system<AnalyticsSystem>();
    // Collection is switched on, so being offline is the one thing left to hold the events back.
    analytics->cloudService().setCollectionEnabled(true);
    engine.device().setNetworkReachable(false);
    endRun(12, "LevelComplete", 650, 5);
    endRun(3, "TimeUp", 0, 0);
    EXPECT_TRUE(analytics->journal().lines().empty());

    // The offline runs must not turn up later either: the list below holds only the events of the
    // two online runs, two for each, in order.
    engine.device().setNetworkReachable(true);
    endRun(12, "LevelComplete", 650, 5);
    endRun(3, "Crash", 0, 0);
    std::vector<std::string> events;
    for (const auto& line : analytics->journal().lines())
        events.push_back(nlohmann::json::parse(line)["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"Completed_Level12", "level_completed_12", "Failed_Level3",
                                                "level_failed_3"}));
}

// The credit is read, added and written on the save file in one step: another copy of the game
// that credited its own run since this one read the file loses nothing (two level-1 runs of 659
// each take 1234 to 2552), and a balance near the top of the int range stops there.
TEST_F(ResultsFixture, TheCreditAddsToWhatTheSaveHoldsNowAndStopsAtTheTopOfTheIntRange) {
    skyramp::testing::TempDir dir("results");
    auto opened = KeyValueStore::open(dir.path(), engine.log());
    ASSERT_TRUE(opened.store) << opened.error;
    // Done while `opened` still holds the store; the move on the next line hands it over to the
    // engine.
    saved::declareCatalogue(*opened.store);
    engine.setStore(std::move(opened.store));
    struct Case {
        const char* name;
        int before;
        int otherCopySaved; // what another copy wrote to the file meanwhile; -1: nothing
        int after;
    };
    // Each run earns 650 + 9 = 659. In the first case the file says 1893 when the credit is made,
    // so adding to the remembered 1234 would lose the other run. In the second the sum would pass
    // INT_MAX, so it stops there.
    for (const Case& c : {Case{"another copy credited its run meanwhile", 1234, 1234 + 659, 1234 + 659 + 659},
                          Case{"near the top of the int range", INT_MAX - 100, -1, INT_MAX}}) {
        SCOPED_TRACE(c.name);
        saved::set(keys::TotalEarning, c.before);
        if (c.otherCopySaved >= 0) {
            sqlite3* other = nullptr;
            // A connection of its own writes past the engine's store, as another process would. An
            // UPDATE that matches no row also returns SQLITE_OK, so it is the final balance that
            // proves the write took effect.
            ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &other), SQLITE_OK);
            const std::string sql = "UPDATE store SET value = " + std::to_string(c.otherCopySaved) +
                                    " WHERE key = 'TotalEarning'";
            EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        }
        endRun(1, "LevelComplete", 650, 9);
        // Long enough for the counting to finish before the total on the screen is read.
        run(8.0f);
        EXPECT_EQ(saved::get(keys::TotalEarning), c.after);
        EXPECT_EQ(rs->totalearningtext->text, std::to_string(c.after) + "$");
        // A second store opened on the same folder reads what really reached the disk, not what
        // the engine holds in memory.
        Log log;
        log.echoToStderr(false);
        auto onDisk = KeyValueStore::open(dir.path(), log).store;
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->getInt("TotalEarning"), c.after);
    }
}
