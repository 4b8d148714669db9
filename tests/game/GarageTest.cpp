/*
 * Drives the garage screen in a headless-style loop: tests write saved values, open the scene,
 * call the same handlers the buttons use, and step frames at 60 per second. What they check is
 * which objects are shown, what was saved, which scene is active and which analytics events were
 * journaled. Saved values that the panel reads at start, such as the vehicle to show, must be
 * written before the scene opens. Several tests open it repeatedly in one engine, so saved state
 * carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/builders/PlayerName.h"
#include "core/SavedState.h"
#include "menus/VehicleSelectionPanel.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiText.h"

using namespace skyramp;

namespace {

struct GarageFixture : ::testing::Test {
    Engine engine;
    // The engine is assembled first, and the content is registered before any test loads a scene
    // by name.
    GarageFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        // Adds input only if assembly did not, so there is one InputSystem for the back key test
        // to press keys on.
        if (!engine.system<InputSystem>())
            engine.addSystem<InputSystem>(engine);
        content::registerAll(engine);
    }
    // Each call loads the scene afresh, so the panel must be fetched again from the returned
    // reference. The short run, three frames, lets the panel start before a test looks at it.
    VehicleSelectionPanel& open() {
        engine.loadScene("VehiclePanel");
        run(0.05f);
        return *VehicleSelectionPanel::instance;
    }
    // Rounds to the nearest whole frame and runs at least one: 0.05 seconds gives 3 frames, 1.9
    // gives 114, and 0 still gives 1.
    void run(float seconds) {
        for (int i = 0, n = std::max(1, int(seconds * 60 + 0.5f)); i < n; ++i)
            engine.runFrame(1.0f / 60);
    }
    std::string scene() { return engine.activeScene().name(); }
    // Null counts as hidden, and so does an object whose parent is inactive.
    static bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
    // The one display vehicle shown, or -1 when none or several are.
    static int shownVehicle(const VehicleSelectionPanel& g) {
        int found = -1;
        for (int i = 0; i < int(g.totalcar.size()); ++i)
            if (shown(g.totalcar[size_t(i)])) {
                // A second visible vehicle makes the answer -1 at once, so a test expecting an
                // index also proves that the others are hidden.
                if (found >= 0)
                    return -1;
                found = i;
            }
        return found;
    }
    // Not the plain opposite of lockedLook: a half-updated panel, say with both buttons visible,
    // fails both.
    static bool ownedLook(const VehicleSelectionPanel& g) {
        return shown(g.selectbtn) && !shown(g.buybtn) && !shown(g.lockimg) && !g.checklock;
    }
    static bool lockedLook(const VehicleSelectionPanel& g) {
        return !shown(g.selectbtn) && shown(g.buybtn) && shown(g.lockimg) && g.checklock;
    }
    // Each journal line is its own JSON object; only events of the "engine" service are kept, in
    // journal order.
    std::vector<std::string> engineEvents() {
        std::vector<std::string> out;
        for (const auto& line : engine.system<AnalyticsSystem>()->journal().lines()) {
            auto j = nlohmann::json::parse(line);
            if (j["service"] == "engine")
                out.push_back(j["event"]);
        }
        return out;
    }
};

} // namespace

TEST_F(GarageFixture, EmptyStoreShowsTheStarterOwnedAndNextDrivesItTwoSecondsLater) {
    auto& g = open();
    EXPECT_EQ(saved::get(keys::vehicleUnlocked(0)), 1);
    EXPECT_EQ(g.totalcar.size(), 12u);
    EXPECT_EQ(shownVehicle(g), 0);
    EXPECT_TRUE(ownedLook(g));
    EXPECT_EQ(g.totalscoretext->text, "0$");
    EXPECT_EQ(g.buypricetext->text, "0$");

    g.nextbtnfun();
    EXPECT_TRUE(shown(g.loadingpanel));
    // 1.9 and then 0.2 seconds bracket the two-second delay. The vehicle is still not stored just
    // before the scene changes.
    run(1.9f);
    EXPECT_EQ(scene(), "VehiclePanel");
    EXPECT_FALSE(saved::has("Vehicle"));
    run(0.2f);
    EXPECT_EQ(scene(), "GameplayPanel");
    // The fallback of -1 tells a stored vehicle 0 from a missing key.
    EXPECT_EQ(saved::get(keys::Vehicle, -1), 0);
    const auto events = engineEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "MainMenu"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Selected_Vehicle0"), events.end());
}

TEST_F(GarageFixture, BrowsingWrapsAtBothEnds) {
    struct Case {
        int start, step, expected;
    };
    // With 12 vehicles, a step back from 0 lands on 11 and a step on from 11 lands on 0; the cases
    // from 4 check plain steps.
    for (const Case c : {Case{0, -1, 11}, Case{11, 1, 0}, Case{4, 1, 5}, Case{4, -1, 3}}) {
        saved::set(keys::Vehicle, c.start);
        auto& g = open();
        ASSERT_EQ(shownVehicle(g), c.start);
        c.step > 0 ? g.rightfun() : g.leftbtfun();
        EXPECT_EQ(g.carindex, c.expected) << "from " << c.start;
        EXPECT_EQ(shownVehicle(g), c.expected) << "from " << c.start;
    }
}

TEST_F(GarageFixture, DailyRewardCarsBecomeOwnedAtStart) {
    struct Case {
        int rewardNumber, index;
    };
    // Reward numbers count from one and garage indices from zero, so reward car 4 is vehicle 3.
    for (const Case c : {Case{4, 3}, Case{10, 9}, Case{11, 10}, Case{12, 11}}) {
        saved::set(keys::dailyRewardCar(c.rewardNumber), 1);
        saved::set(keys::Vehicle, c.index);
        auto& g = open();
        EXPECT_EQ(saved::get(keys::vehicleUnlocked(c.index)), 1) << "Car" << c.rewardNumber;
        EXPECT_TRUE(ownedLook(g)) << "Car" << c.rewardNumber;
    }
    EXPECT_EQ(saved::get(keys::vehicleUnlocked(4)), 0) << "only the granted vehicles";
}

TEST_F(GarageFixture, BuyingNeedsTheWholePrice) {
    struct Case {
        int shortBy;
        bool bought;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        saved::set(keys::Vehicle, 2);
        // The first case buys vehicle 2, so it has to be locked again before the second.
        saved::set(keys::vehicleUnlocked(2), 0);
        auto& g = open();
        const int price = g.carprices[2];
        ASSERT_GT(price, 0);
        // Set after opening because the price comes from the panel. For a price of 500 the two
        // cases would hold 500 and 499 coins.
        saved::set(keys::TotalEarning, price - c.shortBy);
        run(0.05f);

        g.showunlockpanel();
        // Exactly one of the two panels opens: the confirmation when the coins suffice, the
        // refusal when even one is lacking.
        EXPECT_EQ(shown(g.carunlockpanel), c.bought);
        EXPECT_EQ(shown(g.insufficientcashpanel), !c.bought);
        if (c.bought) {
            g.unlockyesfun();
            EXPECT_FALSE(shown(g.carunlockpanel));
            EXPECT_EQ(saved::get(keys::TotalEarning), 0);
            EXPECT_EQ(g.totalscoretext->text, "0$");
            EXPECT_EQ(saved::get(keys::vehicleUnlocked(2)), 1);
            EXPECT_TRUE(ownedLook(g));
            EXPECT_EQ(scene(), "VehiclePanel") << "buying does not choose the vehicle";
        } else {
            g.insufficientok();
            EXPECT_FALSE(shown(g.insufficientcashpanel));
            g.nextbtnfun();
            EXPECT_TRUE(shown(g.insufficientcashpanel)) << "Next on a locked vehicle acts as buy";
            EXPECT_EQ(saved::get(keys::TotalEarning), price - 1);
            EXPECT_EQ(saved::get(keys::vehicleUnlocked(2)), 0);
            EXPECT_TRUE(lockedLook(g));
        }
    }
}

TEST_F(GarageFixture, ConfirmingWithoutTheCoinsAnyMoreStoresNothing) {
    saved::set(keys::Vehicle, 1);
    auto& g = open();
    saved::set(keys::TotalEarning, g.carprices[1]);
    run(0.05f);
    g.showunlockpanel();
    // The confirmation is already open here, so the balance has to be checked again when Yes is
    // pressed, not just when the panel appears.
    saved::set(keys::TotalEarning, g.carprices[1] - 1); // spent elsewhere meanwhile
    run(0.05f);
    g.unlockyesfun();
    EXPECT_FALSE(shown(g.carunlockpanel));
    EXPECT_EQ(saved::get(keys::vehicleUnlocked(1)), 0);
    EXPECT_EQ(saved::get(keys::TotalEarning), g.carprices[1] - 1);
}

TEST_F(GarageFixture, NextOnALockedVehicleNeverLoadsAScene) {
    saved::set(keys::Vehicle, 7);
    // Plenty of coins, so that Next leads to the purchase confirmation rather than the refusal.
    saved::set(keys::TotalEarning, 1000000);
    auto& g = open();
    g.nextbtnfun();
    EXPECT_TRUE(shown(g.carunlockpanel));
    EXPECT_FALSE(shown(g.loadingpanel));
    // Longer than the two-second delay of a successful Next, so a scene change wrongly scheduled
    // would show.
    run(3.0f);
    EXPECT_EQ(scene(), "VehiclePanel");
}

TEST_F(GarageFixture, AllCarsGrantShowsOnlyFromTheNextBrowse) {
    saved::set(keys::UnlockedAllCars, 1);
    saved::set(keys::Vehicle, 5);
    auto& g = open();
    EXPECT_TRUE(lockedLook(g)) << "the first vehicle keeps the lock computed before the grant";
    EXPECT_FALSE(shown(&g.buypricetext->gameObject()));
    // The saved flags are all set as soon as the garage opens, even though the vehicle on display
    // still looks locked.
    for (int i = 0; i < keys::kGarageVehicles; ++i)
        EXPECT_EQ(saved::get(keys::vehicleUnlocked(i)), 1) << i;
    // Browsing works out the lock again from the saved flags, and going back shows the first
    // vehicle unlocked too.
    g.rightfun();
    EXPECT_TRUE(ownedLook(g));
    g.leftbtfun();
    EXPECT_TRUE(ownedLook(g));
    EXPECT_FALSE(shown(&g.buypricetext->gameObject())) << "the price stays hidden";
}

TEST_F(GarageFixture, BarsGlideToTheShownVehicleAndLabelTheirValue) {
    auto& g = open();
    run(5.0f);
    EXPECT_NEAR(g.speedslider->value(), g.maxspeed[0], 0.01f);
    EXPECT_NEAR(g.gripslider->value(), g.maxgrip[0], 0.01f);
    EXPECT_EQ(g.speedtext->text, VehicleSelectionPanel::barLabel(g.speedslider->value(), "mph"));
    ASSERT_GT(g.maxspeed[11], g.maxspeed[0]);
    g.leftbtfun(); // to vehicle 11
    // Six frames: long enough for the bar to leave its old value, too short for it to arrive. The
    // margin of 0.5 at both ends rules out a bar that stands still or jumps.
    run(0.1f);
    EXPECT_GT(g.speedslider->value(), g.maxspeed[0] + 0.5f);
    EXPECT_LT(g.speedslider->value(), g.maxspeed[11] - 0.5f) << "glides, does not jump";
    run(5.0f);
    // Exact equality on purpose: a glide that only creeps closer to its target would fail.
    EXPECT_EQ(g.speedslider->value(), g.maxspeed[11]) << "the bar settles on its target";
    EXPECT_EQ(g.speedtext->text, VehicleSelectionPanel::barLabel(g.maxspeed[11], "mph"));
}

TEST(GarageBarLabel, RoundedThenUnit) {
    struct Case {
        float value;
        const char* unit;
        const char* text;
    };
    // The cases fit two significant digits with trailing zeros dropped: 8.699999 gives 8.7,
    // 12.34567 gives 12, and 4.96 rounds to 5.0 and prints as 5.
    for (const Case c :
         {Case{93.0f, "mph", "93mph"}, Case{92.99999f, "mph", "93mph"}, Case{8.699999f, "watt", "8.7watt"},
          Case{12.34567f, "m/s2", "12m/s2"}, Case{4.96f, "watt", "5watt"}, Case{0.0f, "watt", "0watt"}})
        EXPECT_EQ(VehicleSelectionPanel::barLabel(c.value, c.unit), c.text);
}

TEST_F(GarageFixture, PricesAndBarTargetsRiseFromTheStarterToTheTopVehicle) {
    auto& g = open();
    ASSERT_EQ(g.carprices.size(), 12u);
    EXPECT_EQ(g.carprices[0], 0) << "the starter is owned, so its price shows 0";
    // The first pair compared is vehicle 2 against vehicle 1; the starter's price of 0 is checked
    // separately above.
    for (size_t i = 2; i < 12; ++i)
        EXPECT_GT(g.carprices[i], g.carprices[i - 1]) << i;
    EXPECT_GT(g.maxspeed[11], g.maxspeed[0]);
    EXPECT_GT(g.maxaccel[11], g.maxaccel[0]);
    EXPECT_GT(g.maxbrake[11], g.maxbrake[0]);
    EXPECT_GT(g.maxgrip[11], g.maxgrip[0]);
}

TEST_F(GarageFixture, LeavingLoadsTheNextSceneAfterItsDelay) {
    struct Case {
        void (VehicleSelectionPanel::*handler)();
        const char* scene;
        float delay;
    };
    // Each delay is bracketed by a tenth of a second: BackBtn is still in the garage at 1.9 and
    // gone at 2.1, AvatarYesBtn at 2.9 and 3.1.
    for (const Case c : {Case{&VehicleSelectionPanel::BackBtn, "LevelPanel", 2.0f},
                         Case{&VehicleSelectionPanel::AvatarYesBtn, "ProfilePanel", 3.0f}}) {
        auto& g = open();
        (g.*c.handler)();
        EXPECT_TRUE(shown(g.loadingpanel));
        run(c.delay - 0.1f);
        EXPECT_EQ(scene(), "VehiclePanel") << c.scene;
        run(0.2f);
        EXPECT_EQ(scene(), c.scene);
        EXPECT_FALSE(saved::has("Vehicle")) << "only Next chooses a vehicle";
    }
}

TEST_F(GarageFixture, StarsLightUpToTheOneTappedAndOnlyFourOrFiveMayRate) {
    auto& g = open();
    g.rateuspanelfun();
    EXPECT_TRUE(shown(g.rateuspanel));
    void (VehicleSelectionPanel::*stars[])() = {
        &VehicleSelectionPanel::star1btnfun, &VehicleSelectionPanel::star2btnfun,
        &VehicleSelectionPanel::star3btnfun, &VehicleSelectionPanel::star4btnfun,
        &VehicleSelectionPanel::star5btnfun};
    for (int k = 1; k <= 5; ++k) {
        (g.*stars[k - 1])();
        // Tapping star k lights indices 0 to k - 1, so the third star lights 0, 1 and 2 and leaves
        // 3 and 4 dark.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(shown(g.totalrateus[size_t(i)]), i < k) << k << " stars, star " << i + 1;
        EXPECT_EQ(g.rateusnow->interactable, k >= 4) << k;
    }
    g.rateuslaterbtnfun();
    EXPECT_FALSE(shown(g.rateuspanel));
}

TEST_F(GarageFixture, ExitPromptFromTheButtonHidesTheGarageButTheBackKeyKeepsIt) {
    auto& g = open();
    // The key stays down while frames run, so the garage can see the press before it is released.
    engine.system<InputSystem>()->keyDown(Key::Escape);
    run(0.05f);
    engine.system<InputSystem>()->keyUp(Key::Escape);
    EXPECT_TRUE(shown(g.exitpanel));
    EXPECT_TRUE(shown(g.vehiclepanel));
    g.exitnofun();
    EXPECT_FALSE(shown(g.exitpanel));

    g.exitbtnfun();
    EXPECT_TRUE(shown(g.exitpanel));
    EXPECT_FALSE(shown(g.vehiclepanel));
    // Declining must bring back the garage that the button's prompt hid.
    g.exitnofun();
    EXPECT_TRUE(shown(g.vehiclepanel));
    g.exityesfun();
    EXPECT_TRUE(engine.device().quitRequested());
}

TEST_F(GarageFixture, NameShowsOnlyOnceOneWasEntered) {
    struct Case {
        int myname;
        const char* expected;
    };
    // The same name is stored in both cases, so the MyName flag alone decides whether it is shown
    // or the default is.
    for (const Case c : {Case{1, "Ana"}, Case{0, content::kDefaultPlayerName}}) {
        saved::set(keys::MyName, c.myname);
        saved::set(keys::AvatarName, std::string("Ana"));
        auto& g = open();
        EXPECT_EQ(g.usernametext->text, c.expected);
    }
}

TEST_F(GarageFixture, OfflineTheGarageSendsNothingButStillDrives) {
    // Must come before opening, so that the whole visit, including its start, happens offline.
    engine.device().setNetworkReachable(false);
    auto& g = open();
    g.nextbtnfun();
    run(2.1f);
    EXPECT_EQ(scene(), "GameplayPanel");
    const auto events = engineEvents();
    EXPECT_EQ(std::find(events.begin(), events.end(), "MainMenu"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "Selected_Vehicle0"), events.end());
}

TEST_F(GarageFixture, AStoredVehicleOutsideTheGarageShowsTheNearestOne) {
    struct Case {
        int stored;
        int shown;
    };
    // Out-of-range values are clamped to the ends of 0 to 11: 42 shows vehicle 11 and -3 shows
    // vehicle 0. The starter is owned from the start, so for it the calls below need only leave it
    // owned.
    for (const Case c : {Case{42, 11}, Case{-3, 0}}) {
        saved::set(keys::Vehicle, c.stored);
        saved::set(keys::TotalEarning, 99999);
        auto& g = open();
        EXPECT_EQ(shownVehicle(g), c.shown) << c.stored;
        EXPECT_EQ(g.carindex, c.shown);
        g.showunlockpanel();
        g.unlockyesfun();
        EXPECT_EQ(saved::get(keys::vehicleUnlocked(c.shown)), 1) << "enough coins buy it";
    }
}

// A price shows only on a car still to buy: not on the owned starter, not on a car once bought.
TEST_F(GarageFixture, APriceShowsOnlyOnACarStillToBuy) {
    saved::set(keys::TotalEarning, 100000);
    VehicleSelectionPanel& g = open();
    // The price text's parent is checked, so whatever surrounds the number must vanish along with
    // it.
    SceneObject* price = g.buypricetext->gameObject().parent();
    // Without this stop, a missing parent would count as hidden and the checks for a hidden price
    // would pass for nothing.
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(shown(price)) << "the starter is owned";
    g.rightfun();
    run(0.05f);
    EXPECT_TRUE(shown(price)) << "the next car is for sale";
    EXPECT_NE(g.buypricetext->text, "0$");
    g.showunlockpanel();
    g.unlockyesfun();
    run(0.05f);
    EXPECT_FALSE(shown(price)) << "bought";
    // Stepping away and back makes the panel work out the vehicle's state again, this time from
    // the saved purchase.
    g.leftbtfun();
    g.rightfun();
    run(0.05f);
    EXPECT_FALSE(shown(price)) << "still owned when browsed back to";
}
