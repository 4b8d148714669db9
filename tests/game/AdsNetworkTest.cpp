/*
 * Exercises the local ad network without the ads manager: rewarded ads, the secondary network's
 * ad, banners and the settings behind the command line modes. The fixture turns the callbacks of a
 * rewarded ad into strings in events, so one comparison checks both which callbacks came and their
 * order. The fixture's tests move time with run, so a load or a viewing finishes only after enough
 * frames. Settings are changed between steps to force a given failure.
 */
#include <gtest/gtest.h>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Engine.h"

using namespace skyramp;

namespace {

struct LocalNetwork : ::testing::Test {
    Engine engine;
    // Has to stay below engine: members are initialised in the order of declaration, and this one
    // uses the engine.
    LocalAdNetwork& network = engine.addSystem<LocalAdNetwork>(engine);
    std::vector<std::string> events;

    LocalNetwork() {
        engine.log().echoToStderr(false);
        network.settings.loadSeconds = 1.0f;
        network.settings.houseAdSeconds = 2.0f;
    }
    // Steps at 30 frames per second, rounded to the nearest frame: 0.9 s is 27 frames and 1.1 s is
    // 33.
    void run(float seconds) {
        for (int i = 0, n = int(seconds * 30 + 0.5f); i < n; ++i)
            engine.runFrame(1.0f / 30);
    }
    // The callbacks capture the fixture and append to events, so a test that cares only about
    // later steps clears the list first.
    std::unique_ptr<RewardedAd> rewarded(const std::string& unit = "unit/rewarded") {
        auto ad = network.createRewarded(unit);
        ad->onAdLoaded = [this] { events.push_back("loaded"); };
        ad->onAdFailedToLoad = [this](const AdError& e) { events.push_back("failed to load: " + e.message); };
        ad->onAdOpening = [this] { events.push_back("opening"); };
        ad->onAdFailedToShow = [this](const AdError& e) { events.push_back("failed to show: " + e.message); };
        ad->onUserEarnedReward = [this](const AdReward&) { events.push_back("earned"); };
        ad->onAdClosed = [this] { events.push_back("closed"); };
        return ad;
    }
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(LocalNetwork, LoadsTakeRealTimeAlsoWhileTheGameIsPaused) {
    engine.time().setTimeScale(0.0f);
    auto ad = rewarded();
    ad->loadAd({});
    // The load takes 1 s. After 0.9 s nothing may have happened, and 0.2 s more carries it past
    // the end.
    run(0.9f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->isLoaded());
    run(0.2f);
    EXPECT_EQ(events, Events{"loaded"});
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(LocalNetwork, EveryWayALoadFails) {
    struct Case {
        const char* what;
        void (*set)(LocalAdNetwork&, Engine&);
        const char* unit;
        const char* error;
    };
    for (const Case& c : {
             Case{"offline", [](LocalAdNetwork&, Engine&e) { e.device().setNetworkReachable(false); }, "unit",
                  "failed to load: No network connection"},
             Case{"no unit id", [](LocalAdNetwork&, Engine&) {}, "", "failed to load: Invalid ad unit id"},
             Case{"no fill", [](LocalAdNetwork&n, Engine&) { n.settings.fillRate = 0.0f; }, "unit",
                  "failed to load: No fill"},
             Case{"network error", [](LocalAdNetwork&n, Engine&) { n.settings.failLoads = true; }, "unit",
                  "failed to load: Network error"},
         }) {
        SCOPED_TRACE(c.what);
        // Undoes the previous row's failure, but also replaces the fixture's load time with the
        // default. That is why the run below takes its length from the settings.
        network.settings = {};
        // The "offline" row leaves the device unreachable, which would make the later rows fail
        // for the wrong reason.
        engine.device().setNetworkReachable(true);
        c.set(network, engine);
        events.clear();
        auto ad = rewarded(c.unit);
        ad->loadAd({});
        run(network.settings.loadSeconds + 0.1f);
        EXPECT_EQ(events, Events{c.error});
        EXPECT_FALSE(ad->isLoaded());
    }
}

TEST_F(LocalNetwork, ARewardedViewingRaisesItsEventsInOrderAndServesOneShow) {
    auto ad = rewarded();
    ad->loadAd({});
    run(1.1f);
    ad->show();
    EXPECT_TRUE(network.fullScreenAdShowing());
    EXPECT_EQ(network.fullScreenAdKind(), HouseAdCard::Kind::Rewarded);
    // Just past the 2 s of the house ad, so the reward is earned before the card is closed.
    run(2.1f);
    network.closeFullScreenAd();
    run(0.1f);
    EXPECT_EQ(events, (Events{"loaded", "opening", "earned", "closed"}));
    events.clear();
    // The same object is shown a second time without a new load, which must end in a failure
    // event.
    ad->show();
    run(0.1f);
    EXPECT_EQ(events, Events{"failed to show: The ad has already been shown"});
}

TEST_F(LocalNetwork, ShowFailuresAreReportedNotShown) {
    struct Case {
        const char* what;
        bool load, failShows, cardBusy;
        const char* error;
    };
    for (const Case& c : {Case{"not loaded", false, false, false, "failed to show: The ad is not ready"},
                          Case{"show failure", true, true, false, "failed to show: The ad failed to show"},
                          Case{"card in use", true, false, true, "failed to show: Another ad is showing"}}) {
        SCOPED_TRACE(c.what);
        // Takes down a card that an earlier row may have left up, since one showing ad blocks the
        // next.
        network.closeFullScreenAd();
        network.settings.failShows = false;
        // Loaded in every row but shown only for "card in use". It has no callbacks attached, so
        // it adds nothing to events.
        auto other = network.createInterstitial("unit/other");
        other->loadAd({});
        auto ad = rewarded();
        if (c.load)
            ad->loadAd({});
        run(1.1f);
        if (c.cardBusy)
            other->show();
        network.settings.failShows = c.failShows;
        events.clear();
        ad->show();
        run(0.1f);
        EXPECT_EQ(events, Events{c.error});
        // In the busy row the card on screen belongs to the other ad, and the refused show must
        // leave it there.
        EXPECT_EQ(network.fullScreenAdShowing(), c.cardBusy);
    }
}

TEST_F(LocalNetwork, AnAdTheGameDroppedRaisesNothing) {
    auto ad = rewarded();
    ad->loadAd({});
    run(1.1f);
    ASSERT_EQ(events, Events{"loaded"});
    events.clear();
    ad->show();
    ad.reset(); // e.g. replaced by the next request while on screen
    // Runs past the point where the reward would be earned, then closes the card, so both later
    // events have had their chance to appear.
    run(2.1f);
    network.closeFullScreenAd();
    run(0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(network.fullScreenAdShowing()) << "the card still closes";
}

TEST_F(LocalNetwork, TheSecondaryNetworkKeepsOneAdReady) {
    EXPECT_FALSE(network.isReady());
    network.initialize("5190473", true);
    run(1.1f);
    ASSERT_TRUE(network.isReady());
    network.show();
    EXPECT_TRUE(network.fullScreenAdShowing());
    // Showing uses up the ad that was ready, and the next one needs a load of its own.
    EXPECT_FALSE(network.isReady());
    network.closeFullScreenAd();
    run(1.2f);
    EXPECT_TRUE(network.isReady()) << "the next one loaded after the close";
}

TEST_F(LocalNetwork, BannersShowOnceLoadedUnlessHidden) {
    auto shown = network.createBanner("unit/banner", AdSize::Banner, AdPosition::Top);
    auto hidden = network.createBanner("unit/banner", AdSize::Banner, AdPosition::BottomLeft);
    shown->loadAd({});
    // Hidden before it has loaded, so the request to hide must outlast the load that would
    // otherwise show it.
    hidden->hide();
    hidden->loadAd({});
    EXPECT_FALSE(shown->isShowing());
    run(1.1f);
    EXPECT_TRUE(shown->isShowing());
    EXPECT_FALSE(hidden->isShowing());
    // A hidden banner still counts as live; only destroying the object, as reset does below,
    // lowers the number.
    EXPECT_EQ(network.liveBanners(), 2);
    shown.reset();
    EXPECT_EQ(network.liveBanners(), 1);
    EXPECT_FALSE(network.bannerShowing(AdPosition::Top, AdSize::Banner));
}

TEST(LocalAdSettings, ModesOfTheCommandLine) {
    struct Case {
        const char* mode;
        bool valid;
        float fillRate;
        bool failLoads, failShows;
    };
    for (const Case& c :
         {Case{"fill", true, 1.0f, false, false}, Case{"nofill", true, 0.0f, false, false},
          Case{"failload", true, 1.0f, true, false}, Case{"failshow", true, 1.0f, false, true},
          Case{"Fill", false, 0, false, false}, Case{"", false, 0, false, false}}) {
        SCOPED_TRACE(c.mode);
        auto settings = localAdSettingsForMode(c.mode);
        ASSERT_EQ(settings.has_value(), c.valid);
        // A rejected mode yields no settings, so its remaining columns are not read. "Fill" is
        // such a row, because modes are matched with case.
        if (!settings)
            continue;
        EXPECT_EQ(settings->fillRate, c.fillRate);
        EXPECT_EQ(settings->failLoads, c.failLoads);
        EXPECT_EQ(settings->failShows, c.failShows);
    }
}
