/*
 * Exercises interstitials through the ads manager, both shown directly and through the combined
 * call that takes a callback. Pacing is opened where an ad is expected to show, so that only the
 * loading state decides the result. Showing an ad uses it up, and the next one needs the load time
 * to pass first.
 */
#include <gtest/gtest.h>

#include "tests/game/AdsTestWorld.h"

using namespace skyramp;
using skyramp::testing::AdsWorld;

TEST_F(AdsWorld, VantorAdmobCallsBackOnceRightAfterTheShowRequest) {
    struct Case {
        const char* what;
        bool showVantor, showInterstitial;
        bool loaded; // the networks have had time to load
        bool adShown;
    };
    // The case with nothing loaded has to come first: every pass runs long enough for ads to load,
    // so later passes start with them ready.
    for (const Case& c : {Case{"interstitial, nothing loaded", true, true, false, false},
                          Case{"interstitial loaded", true, true, true, true},
                          Case{"secondary ad ready", true, false, true, true},
                          Case{"neither asked for", false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        network.closeFullScreenAd();
        TaviskAdsManager& ads = TaviskAdsManager::Instance ? *TaviskAdsManager::Instance : startGame();
        openPacing(ads);
        ads.RequestInterstitial();
        if (c.loaded)
            run(kLoad + 0.2f);
        int calls = 0;
        ads.VantorAdmob(c.showVantor, c.showInterstitial, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << "at once, not when the ad closes";
        EXPECT_EQ(network.fullScreenAdShowing(), c.adShown);
        // Outlasts the 2 s ad, so a second call made at its end would be counted.
        run(kHouseAd + 0.5f);
        EXPECT_EQ(calls, 1);
        ads.VantorAdmob(c.showVantor, c.showInterstitial, nullptr); // no callback: nothing to call
        // The call without a callback may have opened another ad. It is closed, and its successor
        // given time to load, before the next case.
        network.closeFullScreenAd();
        run(kLoad + 0.2f);
    }
}

TEST_F(AdsWorld, AnInterstitialIsShownOnceAndTheNextOneLoadsMeanwhile) {
    TaviskAdsManager& ads = startGame();
    openPacing(ads);
    // Only one frame has run since the start, against a load of half a second.
    EXPECT_FALSE(ads.ShowInterstitial()) << "still loading";
    run(kLoad + 0.2f);
    InterstitialAd* shown = ads.interstitial.get();
    EXPECT_TRUE(ads.ShowInterstitial());
    EXPECT_TRUE(network.fullScreenAdShowing());
    EXPECT_NE(ads.interstitial.get(), shown) << "a new one was requested at once";
    EXPECT_FALSE(ads.ShowInterstitial()) << "the new one has not loaded";
    network.closeFullScreenAd();
    run(kLoad + 0.2f);
    EXPECT_TRUE(ads.ShowInterstitial());
}

TEST_F(AdsWorld, AFailedInterstitialLoadIsNotRetried) {
    // Set before the start, so that the very first load is the one that fails.
    network.settings.fillRate = 0.0f;
    TaviskAdsManager& ads = startGame();
    run(kLoad + 0.2f);
    // From here on any load would succeed, so three refusals with 0.7 s between them show that
    // none was started.
    network.settings.fillRate = 1.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ads.ShowInterstitial());
        run(kLoad + 0.2f);
    }
}
