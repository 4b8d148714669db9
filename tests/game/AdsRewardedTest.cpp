/*
 * Plays rewarded videos through the ads manager on the local ad network and checks what is paid,
 * which panels open and which exact log lines appear. A request names a reward kind, the house ad
 * is then watched to its end or cut short, and the outcome is read from the saved balance, the
 * screens and the log. Game time passes only when frames are run, so a test must run past the load
 * time before it expects a video. Inside the looping tests the manager, the log and the saved
 * values carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"
#include "services/ads/PreferenceManager.h"
#include "tests/game/AdsTestWorld.h"

using namespace skyramp;
using skyramp::testing::addRewardScreen;
using skyramp::testing::AdsWorld;

namespace {
// Watches the rewarded video to its end and closes it.
void watchToTheEnd(AdsWorld& world) {
    // At 30 frames a second 2.2 s is 66 frames, six more than the 2 s ad needs, so the end is
    // reached despite rounding.
    world.run(AdsWorld::kHouseAd + 0.2f);
    world.network.closeFullScreenAd();
    // Three more frames let whatever the close sets off settle before the caller checks anything.
    world.run(0.1f);
}
} // namespace

TEST_F(AdsWorld, ASecondRewardedRequestWhileLoadingLogsAndStartsNoSecondLoad) {
    // Long enough that both requests below fall inside one load.
    network.settings.loadSeconds = 3.0f;
    TaviskAdsManager& ads = startGame(false); // no video requested at start
    // Going online only after an offline start makes the first request below the one that begins
    // the load, which is why a single Request line is expected.
    engine.device().setNetworkReachable(true);
    ads.ShowAdmobRewarded(RewardType::STORE_COINS);
    EXPECT_TRUE(ads.isRewardedLoading);
    const int loads = network.loadsStarted();
    RewardedAd* inFlight = ads.rewardedAd.get();
    ads.ShowAdmobRewarded(RewardType::STORE_COINS);
    // Both requests find no video and log this line, but only the second finds a load already
    // running.
    EXPECT_EQ(logCount("QV >> Admob:rAd:NotLoaded:CheckVantorRad"), 2u);
    EXPECT_EQ(logCount("QV >> Admob:rad:isLoading:True"), 1u);
    EXPECT_EQ(logCount("QV >> Admob:rad:Request"), 1u);
    EXPECT_EQ(network.loadsStarted(), loads);
    // The same pointer as before shows that the ad being loaded was not replaced by a fresh one.
    EXPECT_EQ(ads.rewardedAd.get(), inFlight);
    EXPECT_FALSE(network.fullScreenAdShowing()) << "the request is not remembered";

    // 3.2 s outlasts the 3 s load. The video is then ready but must not open by itself, since the
    // earlier requests were made too soon.
    run(3.2f);
    EXPECT_EQ(logCount("QV >> Admob:rad:Loaded"), 1u);
    EXPECT_FALSE(ads.isRewardedLoading);
    EXPECT_FALSE(network.fullScreenAdShowing());
    ads.ShowAdmobRewarded(RewardType::STORE_COINS);
    EXPECT_TRUE(network.fullScreenAdShowing()) << "a later request shows the loaded video";
}

TEST_F(AdsWorld, StoreCoinsPaysExactly300AndOpensEveryAliveScreensSuccessPanel) {
    saved::set(keys::TotalEarning, 1234);
    TaviskAdsManager& ads = startGame();
    loadScene("GameplayPanel");
    GamePlayManager* driving = GamePlayManager::instance;
    ASSERT_NE(driving, nullptr);
    // A second screen alive beside the driving scene, so the success panels of both can be checked
    // after one reward.
    auto& results = addRewardScreen(engine, RewardScreen::Results);
    run(kLoad + 0.2f);

    ads.ShowAdmobRewarded(RewardType::STORE_COINS);
    ASSERT_TRUE(network.fullScreenAdShowing());
    // The display is checked a few frames into the ad, well before its 2 s end, so the balance
    // must still be untouched.
    run(0.1f);
    EXPECT_EQ(logCount("QV >> Admob:rad:Displaying"), 1u);
    EXPECT_EQ(saved::get(keys::TotalEarning), 1234) << "nothing before the end";
    watchToTheEnd(*this);

    // 1234 plus the 300 coins of the reward.
    EXPECT_EQ(saved::get(keys::TotalEarning), 1534);
    EXPECT_TRUE(results.RewardSuccessPanel->activeSelf());
    EXPECT_TRUE(driving->RewardSuccessPanel->activeSelf());
    EXPECT_FALSE(results.RewardFailPanel->activeSelf());
    EXPECT_EQ(logCount("QV >> STORE_COINS has been rewarded"), 1u);
    EXPECT_EQ(logCount("QV >> Admob:rad:RewardGiven"), 1u);
    EXPECT_EQ(logCount("QV >> Admob:rad:Closed"), 1u);
    // One request came from the start of the game and one from the close of the watched video.
    EXPECT_EQ(logCount("QV >> Admob:rad:Request"), 2u) << "the next video is requested on close";
    // Only 0.1 s has run since the close and a load takes 0.5 s, so the next video is still on its
    // way.
    EXPECT_TRUE(ads.isRewardedLoading);
}

TEST_F(AdsWorld, UnlockKindsOnlyLog) {
    struct Case {
        RewardType kind;
        const char* line;
    };
    TaviskAdsManager& ads = startGame();
    auto& menu = addRewardScreen(engine, RewardScreen::MainMenu);
    saved::set(keys::TotalEarning, 50);
    for (const Case& c : {Case{RewardType::UNLOCK_SKINS, "QV >> UNLOCK_SKINS has been rewarded"},
                          Case{RewardType::UNLOCK_MASK, "QV >> UNLOCK_MASK has been rewarded"}}) {
        SCOPED_TRACE(c.line);
        // Every case uses up a video. The second case waits here for the one requested when the
        // first was closed.
        run(kLoad + 0.2f);
        ads.ShowAdmobRewarded(c.kind);
        // The kind is stored at the request, before the video ends, and the reward is later
        // granted from that stored value.
        EXPECT_EQ(PreferenceManager::GetRewardStatus(), c.kind);
        watchToTheEnd(*this);
        // The log is not cleared between cases, but each kind has its own line, so one is still
        // the right count.
        EXPECT_EQ(logCount(c.line), 1u);
        EXPECT_EQ(saved::get(keys::TotalEarning), 50);
        EXPECT_FALSE(menu.RewardSuccessPanel->activeSelf());
        EXPECT_FALSE(menu.RewardFailPanel->activeSelf());
    }
}

TEST_F(AdsWorld, ARewardArrivingAfterASceneChangeIsGrantedAsTheStoredKind) {
    struct Case {
        RewardType kind;
        const char* askedIn;
        const char* arrivesIn;
        int coins; // added to the balance
        const char* line;
    };
    for (const Case& c :
         {Case{RewardType::STORE_COINS, "MainMenuPanel", "GameplayPanel", 300,
               "QV >> STORE_COINS has been rewarded"},
          Case{RewardType::REVIVE, "GameplayPanel", "MainMenuPanel", 0, "QV >> REVIVE has been rewarded"}}) {
        SCOPED_TRACE(c.line);
        // The manager outlives scene changes, so the second case reuses it instead of starting the
        // game again.
        TaviskAdsManager& ads = TaviskAdsManager::Instance ? *TaviskAdsManager::Instance : startGame();
        loadScene(c.askedIn);
        run(kLoad + 0.2f);
        // Resetting the balance keeps the 300 coins of the first case out of the second, which
        // expects exactly 10.
        saved::set(keys::TotalEarning, 10);
        ads.ShowAdmobRewarded(c.kind);
        ASSERT_TRUE(network.fullScreenAdShowing());
        loadScene(c.arrivesIn); // the ad card stays over the scene change
        // Looked up only after the change, because it has to be the driving scene that is alive
        // when the reward arrives. It may be null when the menu is the new scene.
        GamePlayManager* driving = GamePlayManager::instance;
        watchToTheEnd(*this);
        EXPECT_EQ(saved::get(keys::TotalEarning), 10 + c.coins);
        EXPECT_EQ(logCount(c.line), 1u);
        if (driving) { // coins asked in the menu still open the driving scene's success panel
            EXPECT_TRUE(driving->RewardSuccessPanel->activeSelf());
        }
    }
}

TEST_F(AdsWorld, ReviveIsGrantedToTheAliveDrivingScene) {
    TaviskAdsManager& ads = startGame();
    loadScene("GameplayPanel");
    GamePlayManager* driving = GamePlayManager::instance;
    ASSERT_NE(driving, nullptr);
    ASSERT_NE(driving->ADLoadingText, nullptr);
    // A marker text: it can only read "WATCH AD" afterwards if the reward reached this scene.
    driving->ADLoadingText->setText("1");
    run(kLoad + 0.2f);
    ads.ShowAdmobRewarded(RewardType::REVIVE);
    watchToTheEnd(*this);
    EXPECT_EQ(driving->ADLoadingText->text, "WATCH AD") << "ReviveRewardFun ran";
    EXPECT_EQ(logCount("QV >> REVIVE has been rewarded"), 1u);
}

TEST_F(AdsWorld, ARewardedVideoClosedBeforeTheEndGrantsNothing) {
    saved::set(keys::TotalEarning, 700);
    TaviskAdsManager& ads = startGame();
    auto& menu = addRewardScreen(engine, RewardScreen::MainMenu);
    run(kLoad + 0.2f);
    ads.ShowAdmobRewarded(RewardType::STORE_COINS);
    // One second into a two-second ad, so the reward is not yet due.
    run(kHouseAd * 0.5f);
    UiTestHooks hooks(engine);
    ASSERT_TRUE(hooks.press("LocalHouseAd/Screen/Card/Close").ok);
    // A whole ad's length more, so a reward still counting down after the close would show up in
    // the checks below.
    run(kHouseAd);
    EXPECT_FALSE(network.fullScreenAdShowing());
    EXPECT_EQ(saved::get(keys::TotalEarning), 700);
    EXPECT_FALSE(menu.RewardSuccessPanel->activeSelf());
    EXPECT_EQ(logCount("QV >> Admob:rad:RewardGiven"), 0u);
    EXPECT_EQ(logCount("QV >> Admob:rad:Closed"), 1u);
}

// A loaded video that fails to show opens the fail panel of every screen here. A request that
// finds no video opens only the menu's and starts another load.
TEST_F(AdsWorld, FailuresOpenTheFailPanelsOfTheAliveScreens) {
    struct Case {
        const char* mode;
        bool menuFail, resultsFail, drivingFail;
        const char* line;
        bool loadingAfter; // the request found no video and asked for one
    };
    for (const Case& c :
         {Case{"failshow", true, true, true, "QV >> Admob:rad:ShowError: The ad failed to show", false},
          Case{"nofill", true, false, false, "QV >> Admob:rad:isLoading:False", true}}) {
        SCOPED_TRACE(c.mode);
        network.settings = *localAdSettingsForMode(c.mode);
        // Assigning the mode's settings replaced the whole struct, the fast load time included, so
        // it is set again.
        network.settings.loadSeconds = kLoad;
        TaviskAdsManager& ads = TaviskAdsManager::Instance ? *TaviskAdsManager::Instance : startGame();
        loadScene("GameplayPanel");
        GamePlayManager* driving = GamePlayManager::instance;
        auto& menu = addRewardScreen(engine, RewardScreen::MainMenu);
        auto& results = addRewardScreen(engine, RewardScreen::Results);
        // The load begun when the game started may still have this flag set. Clearing it lets a
        // new load run under this case's settings.
        ads.isRewardedLoading = false;
        ads.LoadRewardedVideo();
        run(kLoad + 0.2f);
        ads.ShowAdmobRewarded(RewardType::REVIVE);
        run(0.1f);
        EXPECT_FALSE(network.fullScreenAdShowing());
        EXPECT_GE(logCount(c.line), 1u);
        EXPECT_EQ(menu.RewardFailPanel->activeSelf(), c.menuFail);
        EXPECT_EQ(results.RewardFailPanel->activeSelf(), c.resultsFail);
        EXPECT_EQ(driving->RewardFailPanel->activeSelf(), c.drivingFail);
        EXPECT_EQ(driving->RewardReviveFailPanel->activeSelf(), c.drivingFail);
        // In the no-fill case the request itself began a load of 0.5 s, which is still running 0.1
        // s later.
        EXPECT_EQ(ads.isRewardedLoading, c.loadingAfter);
    }
}
