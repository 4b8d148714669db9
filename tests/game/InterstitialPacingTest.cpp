#include <gtest/gtest.h>

#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "tests/game/AdsTestWorld.h"

using namespace skyramp;
using skyramp::testing::AdsWorld;

// The pacing: nothing before the first drive has begun, then at most one per interval of play;
// every request is still made and the held-back ones are logged.
TEST_F(AdsWorld, InterstitialsWaitForTheFirstDriveThenComeOncePerIntervalOfPlay) {
    TaviskAdsManager& ads = startGame();
    ads.InterstitialInterval = 90.0f;
    run(kLoad + 0.2f);
    struct Step {
        double playFirst; // seconds of play before the request; negative: no drive yet
        bool shown;
    };
    const Step steps[] = {{-1, false}, {0, true},   {30, false}, {59.5, false},
                          {0.5, true}, {89, false}, {1, true}};
    size_t held = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(ads.playSeconds());
        if (s.playFirst >= 0)
            ads.PlayedFor(s.playFirst);
        EXPECT_EQ(ads.ShowInterstitial(), s.shown);
        EXPECT_EQ(network.fullScreenAdShowing(), s.shown);
        held += !s.shown;
        EXPECT_EQ(logCount("QV >> Admob:inter:HeldBack"), held);
        network.closeFullScreenAd();
        run(kLoad + 0.2f);
    }
}

TEST_F(AdsWorld, AFirstLaunchShowsNoInterstitialBeforeTheFirstDriveHasBegun) {
    startGame();
    run(kLoad + 0.2f);
    for (const char* scene : {"ProfilePanel", "MainMenuPanel", "LevelPanel", "VehiclePanel"}) {
        loadScene(scene);
        run(3.0f);
        EXPECT_FALSE(network.fullScreenAdShowing()) << scene;
    }
    saved::set(keys::Level, 1);
    loadScene("GameplayPanel");
    GamePlayManager& gm = *GamePlayManager::instance;
    gm.pausebtnfun(); // during the start countdown: the drive has not begun
    EXPECT_FALSE(network.fullScreenAdShowing());
    gm.resumebtnfun();
    run(8.0f);
    EXPECT_FALSE(network.fullScreenAdShowing());
    EXPECT_GE(logCount("QV >> Admob:inter:HeldBack"), 4u) << "the screens still asked";
    gm.pausebtnfun();
    EXPECT_TRUE(network.fullScreenAdShowing()) << "the first pause of the first drive";
}
