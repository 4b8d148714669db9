/*
 * Drives the ads manager against the local ad network and checks when the networks start, which
 * requests load or show an ad, and what the screen hooks pass on. The AdsWorld fixture supplies
 * engine and network; startGame sets reachability before it loads the splash, because the manager
 * starts up in the frame that follows. Time passes only as frames are run, so a test has to run
 * past kLoad before it expects a loaded ad. The command line test builds a whole Game instead, and
 * TaviskAdsManager::Instance is the static state through which the tests see whether a manager
 * exists.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/Game.h"

#include "core/SavedState.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "services/ads/AdsManagerObject.h"
#include "services/ads/AdsScript.h"
#include "tests/game/AdsTestWorld.h"

using namespace skyramp;
using skyramp::testing::AdsWorld;

TEST_F(AdsWorld, OnlineStartInitialisesBothNetworksAndStartsCloudAnalyticsOnALaterFrame) {
    auto& cloud = engine.system<AnalyticsSystem>()->cloudService();
    // Switched off first, so that finding it on later proves the manager's start did it. startGame
    // has already run one frame; the next one completes the dependency check.
    cloud.setCollectionEnabled(false);
    TaviskAdsManager& ads = startGame();
    EXPECT_TRUE(ads.isInternetAvailable);
    EXPECT_TRUE(ads.isAdsInitialized);
    EXPECT_EQ(network.appId(), ads.admob_AppID);
    EXPECT_EQ(network.secondaryGameId(), ads.vantorID);
    EXPECT_FALSE(cloud.collectionEnabled()) << "the dependency check has not finished yet";
    engine.runFrame(kFrame);
    EXPECT_TRUE(cloud.collectionEnabled());
    // A rewarded video, two small banners, the large banner, an interstitial and the
    // secondary network's own ad are on their way.
    EXPECT_EQ(network.loadsStarted(), 6);
    // Of the six loads, the two small banners and the large one count as live banners; the
    // full-screen ads do not.
    EXPECT_EQ(network.liveBanners(), 3);
}

namespace {
struct OfflineCase {
    // Doubles as the test name suffix, so it must be unique and alphanumeric. The test also
    // compares it with "Interstitial" to know which request reports success.
    const char* request;
    bool (*ask)(TaviskAdsManager&); // returns what the request returns (banners: false)
    bool (*shown)(const LocalAdNetwork&);
};
// The banner requests return nothing useful here, so the comma operator makes the call and then
// yields false. The bottom small banner and the large one share the BottomLeft anchor and are told
// apart by size alone.
const OfflineCase kOfflineCases[] = {
    {"SmallBanner", [](TaviskAdsManager& a) { return a.ShowSmallAdmobBanner(), false; },
     [](const LocalAdNetwork& n) { return n.bannerShowing(AdPosition::Top, AdSize::Banner); }},
    {"BottomSmallBanner", [](TaviskAdsManager& a) { return a.ShowBSmallAdmobBanner(), false; },
     [](const LocalAdNetwork& n) { return n.bannerShowing(AdPosition::BottomLeft, AdSize::Banner); }},
    {"LargeBanner", [](TaviskAdsManager& a) { return a.ShowLargeAdmobBanner(), false; },
     [](const LocalAdNetwork& n) {
         return n.bannerShowing(AdPosition::BottomLeft, AdSize::MediumRectangle);
     }},
    {"Interstitial", [](TaviskAdsManager& a) { return a.ShowInterstitial(); },
     [](const LocalAdNetwork& n) { return n.fullScreenAdShowing(); }},
};
struct OfflineStart : AdsWorld, ::testing::WithParamInterface<OfflineCase> {};
} // namespace

TEST_P(OfflineStart, TheFirstRequestMadeOnlineStartsTheNetworksAndIsDropped) {
    const OfflineCase& c = GetParam();
    auto& cloud = engine.system<AnalyticsSystem>()->cloudService();
    cloud.setCollectionEnabled(false);
    TaviskAdsManager& ads = startGame(false);
    // With pacing open, a refused interstitial can only be due to the networks not having started.
    openPacing(ads);
    EXPECT_FALSE(ads.isAdsInitialized);
    EXPECT_FALSE(c.ask(ads));
    run(1.0f);
    EXPECT_FALSE(c.shown(network)) << "offline: nothing";
    EXPECT_FALSE(network.primaryInitialized());

    engine.device().setNetworkReachable(true);
    // Even the interstitial answers false here: this call starts the networks but has no loaded ad
    // to show.
    EXPECT_FALSE(c.ask(ads));
    EXPECT_TRUE(ads.isAdsInitialized);
    EXPECT_TRUE(network.primaryInitialized());
    EXPECT_TRUE(network.secondaryInitialized());
    // 0.7 s is 21 frames of 1/30 s, past the 15 that a 0.5 s load takes, so an ad left queued
    // would be visible by now.
    run(kLoad + 0.2f);
    EXPECT_FALSE(c.shown(network)) << "the request that started them was dropped, not queued";
    // True for the interstitial alone, since the table's banner entries yield false even when the
    // banner appears.
    EXPECT_EQ(c.ask(ads), std::string(c.request) == "Interstitial");
    EXPECT_TRUE(c.shown(network)) << "the next request works";
    run(1.0f);
    EXPECT_FALSE(cloud.collectionEnabled()) << "cloud analytics start only with an online start";
}

INSTANTIATE_TEST_SUITE_P(EveryShowRequest, OfflineStart, ::testing::ValuesIn(kOfflineCases),
                         [](const auto& info) { return std::string(info.param.request); });

TEST_F(AdsWorld, ASecondManagerDestroysItsOwnObjectAndInstanceKeepsTheFirst) {
    TaviskAdsManager& first = startGame();
    loadScene("ProfilePanel");
    ASSERT_EQ(TaviskAdsManager::Instance, &first) << "the manager survives scene loads";
    const int loads = network.loadsStarted();
    loadScene("Splash"); // a later scene that carries a manager of its own
    run(0.2f);
    EXPECT_EQ(TaviskAdsManager::Instance, &first);
    int managers = 0;
    // Counts managers on root objects only, in the persistent scene where the survivor may live
    // and in the active one where the duplicate arrived.
    for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
        for (size_t i = 0; i < scene->rootCount(); ++i)
            managers += scene->root(i)->getComponent<TaviskAdsManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(network.loadsStarted(), loads) << "the duplicate requested nothing";
}

TEST_F(AdsWorld, TestModeUsesThePublishedTestUnitsAndTheSecondaryTestMode) {
    for (bool test : {false, true}) {
        SCOPED_TRACE(test);
        TaviskAdsManager* ads = nullptr;
        {
            // The fields are filled in while the scope is open, and the ids are expected to be
            // settled as soon as it closes, before any frame runs.
            Engine::ConstructionScope scope(engine);
            ads = engine.createObject("TaviskAdsManager").addComponent<TaviskAdsManager>();
            ads->admob_BannerID = "ours/banner";
            ads->admob_InterID = "ours/inter";
            ads->UseTestAds = test;
        }
        EXPECT_EQ(ads->admob_BannerID, test ? "ca-app-pub-3940256099942544/6300978111" : "ours/banner");
        EXPECT_EQ(ads->admob_InterID, test ? "ca-app-pub-3940256099942544/1033173712" : "ours/inter");
        engine.runFrame(kFrame);
        EXPECT_EQ(network.secondaryTestMode(), test);
        // The manager must be gone before the next pass, or that pass's manager would be a
        // duplicate and destroy itself.
        engine.destroy(&ads->gameObject());
        engine.runFrame(kFrame);
    }
}

TEST_F(AdsWorld, WithoutAManagerTheAdHooksOfAScreenDoNothing) {
    loadScene("GameplayPanel"); // a run started elsewhere than the splash, as --scene does
    ASSERT_EQ(TaviskAdsManager::Instance, nullptr);
    auto* hooks = engine.createObject("Ads").addComponent<AdsScript>();
    hooks->ShowSmallBanner();
    hooks->ShowMediumBanner();
    hooks->ShowInterstitial();
    // True means the name was found on the component, so a control bound to it still resolves
    // without a manager.
    EXPECT_TRUE(hooks->callMethod("HideSmallBanner"));
    run(1.0f);
    EXPECT_EQ(network.loadsStarted(), 0);
    EXPECT_FALSE(network.fullScreenAdShowing());
}

// The hooks sit on the manager's own object, so any screen's controls and animation events reach
// them by name.
TEST_F(AdsWorld, TheManagersAdsScriptForwardsToIt) {
    TaviskAdsManager& ads = startGame();
    openPacing(ads);
    // Lets the loads begun at start-up finish; the hooks below are expected to show their ads at
    // once.
    run(kLoad + 0.2f);
    auto* hooks = ads.gameObject().getComponent<AdsScript>();
    ASSERT_NE(hooks, nullptr);
    hooks->ShowMediumBanner();
    EXPECT_TRUE(network.bannerShowing(AdPosition::BottomLeft, AdSize::MediumRectangle));
    // Hides by name here and by direct call further down, so both routes into the hooks are
    // covered.
    EXPECT_TRUE(hooks->callMethod("HideMediumBanner"));
    EXPECT_FALSE(network.bannerShowing(AdPosition::BottomLeft, AdSize::MediumRectangle));
    hooks->ShowSmallBanner();
    EXPECT_TRUE(network.bannerShowing(AdPosition::Top, AdSize::Banner));
    hooks->HideSmallBanner();
    EXPECT_FALSE(network.bannerShowing(AdPosition::Top, AdSize::Banner));
    hooks->ShowInterstitial();
    EXPECT_TRUE(network.fullScreenAdShowing());
    EXPECT_NE(ads.interstitial, nullptr);
}

// A plain TEST, because Game owns its engine. The cases cover a direct scene without ads, the same
// scene with the --ads option, and the equals-sign spelling with the default scene.
TEST(AdsCommandLine, AdsModeRunsTheManagerInASceneStartedDirectly) {
    struct Case {
        std::vector<std::string> args;
        bool manager;
        float fillRate;
    };
    const std::string dir = ::testing::TempDir() + "ads_command_line";
    for (const Case& c : {Case{{"--scene", "MainMenuPanel"}, false, 1.0f},
                          Case{{"--scene", "MainMenuPanel", "--ads", "nofill"}, true, 0.0f},
                          Case{{"--ads=fill"}, true, 1.0f}}) {
        std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir", dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        ParseResult parsed = parseCommandLine(args);
        ASSERT_EQ(parsed.error, "");
        Game game(parsed.options);
        std::ostringstream out, err;
        ASSERT_EQ(game.run(out, err), 0) << err.str();
        game.engine().log().echoToStderr(false);
        // Checked while this pass's Game is still alive.
        EXPECT_EQ(TaviskAdsManager::Instance != nullptr, c.manager);
        // A run may have no local network at all, which is accepted only where no manager is
        // expected either.
        if (auto* network = game.engine().system<LocalAdNetwork>())
            EXPECT_EQ(network->settings.fillRate, c.fillRate);
        else
            EXPECT_FALSE(c.manager);
    }
    ParseResult bad = parseCommandLine({"--ads", "sometimes", "--data-dir", dir});
    EXPECT_EQ(bad.error, "--ads sometimes: expected fill, nofill, failload or failshow");
}
