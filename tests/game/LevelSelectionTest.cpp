/*
 * Drives the level selection scene through its Levelselection object and checks the panels, the
 * saved values, the analytics events and the scene that follows. Saved progress is written before
 * the scene opens, because the grid takes its locks, marker and scroll position from it at that
 * point. The usual path goes from the modes panel through careermodefun to the levels panel, then
 * LoadLevel to the location panel, and a location choice to the next scene. A second fixture
 * checks the ad banners along the same path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "menus/Levelselection.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/game/AdsTestWorld.h"

using namespace skyramp;

namespace {

// An assembled engine with all content registered but no scene loaded, so that a test can store
// its progress before it calls open().
struct LevelSelectionFixture : ::testing::Test {
    Engine engine;
    Levelselection* ls = nullptr;

    LevelSelectionFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        content::registerAll(engine);
    }
    // Can be called again in one test: it loads the scene anew and ls then points to the new
    // instance. Pointers taken from the earlier one should not be used after that.
    void open() {
        engine.loadScene("LevelPanel");
        engine.runFrame(1.0f / 60);
        ls = Levelselection::instance;
        ASSERT_NE(ls, nullptr);
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: 0.3 s is 18 frames and 1.9 s is 114.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            engine.runFrame(1.0f / 60);
    }
    std::string scene() { return engine.activeScene().name(); }
    // Event names in the order they were journalled. The journal belongs to the engine, so it
    // keeps growing when a test opens the scene a second time.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& line : engine.system<AnalyticsSystem>()->journal().lines())
            out.push_back(nlohmann::json::parse(line)["event"]);
        return out;
    }
};

} // namespace

TEST_F(LevelSelectionFixture, TheGridOpensLevelsUpToTheStoredProgressAndHighlightsTheNewest) {
    struct Case {
        int stored; // -1: never written
        int storedAfter;
        int open;
        bool extraButtons; // rate, share and more games
    };
    // The case without a stored value has to come first, since the later ones write the key and
    // nothing removes it. Opening then stores 1. A stored 21 is kept as it is, but the grid opens
    // no more than its 20 levels.
    for (const Case& c :
         {Case{-1, 1, 1, false}, Case{5, 5, 5, false}, Case{20, 20, 20, true}, Case{21, 21, 20, true}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0)
            saved::set(keys::UnlockedLevel, c.stored);
        open();
        EXPECT_EQ(saved::get(keys::UnlockedLevel), c.storedAfter);
        EXPECT_EQ(ls->unlocklevelnum, c.open);
        ASSERT_EQ(ls->TotalLocks.size(), 20u);
        // With 5 levels open, indexes 0 to 4 have no lock, 5 to 19 have one, and the marker and
        // the running animator are at index 4 alone.
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(ls->TotalLocks[size_t(i)]->activeSelf(), i >= c.open) << "lock of level " << i + 1;
            EXPECT_EQ(ls->TotalLevelsAnim[size_t(i)]->activeSelf(), i == c.open - 1) << "marker " << i + 1;
            EXPECT_EQ(ls->totallevels[size_t(i)]->gameObject().getComponent<UiAnimator>()->enabled(),
                      i == c.open - 1);
        }
        EXPECT_EQ(ls->totallevelrect->anchoredPosition.x, ls->X_Axis[size_t(c.open - 1)]);
        for (SceneObject* b : {ls->RateUs, ls->Share, ls->MoreApp})
            EXPECT_EQ(b->activeSelf(), c.extraButtons);
        EXPECT_EQ(ls->totalscoremodetext->text, "0$");
        EXPECT_EQ(ls->totalscoreleveltext->text, "0$");
        // The scene starts on the choice of mode; the level grid stays hidden until careermodefun.
        EXPECT_TRUE(ls->modespanel->activeSelf());
        EXPECT_FALSE(ls->levelspanel->activeSelf());
    }
}

TEST_F(LevelSelectionFixture, TheHighlightFramePulsesInLineWithItsTile) {
    // Three open levels make index 2 the newest, the one that has the marker.
    saved::set(keys::UnlockedLevel, 3);
    open();
    ls->careermodefun();
    run(0.3f); // a quarter into the pulse
    const UiRect& tile = *ls->totallevels[2]->gameObject().getComponent<UiRect>();
    const UiRect& frame = *ls->TotalLevelsAnim[2]->getComponent<UiRect>();
    EXPECT_GT(tile.motion.scale, 1.01f) << "the newest level's tile pulses";
    // The frame is a separate object from the tile, so its scale is compared with the tile's in
    // the same frame: two pulses out of step would differ here even if each looked right alone.
    EXPECT_FLOAT_EQ(frame.motion.scale, tile.motion.scale);
    EXPECT_EQ(frame.pivot, tile.pivot) << "both scale about the same centre";
    EXPECT_FLOAT_EQ(frame.anchoredPosition.x, tile.anchoredPosition.x);
}

TEST_F(LevelSelectionFixture, TheMouseWheelScrollsTheLevelStripWithinItsEnds) {
    saved::set(keys::UnlockedLevel, 1);
    open();
    ls->careermodefun();
    run(0.1f);
    auto* input = engine.system<InputSystem>();
    // A point half way across and 55% down the screen lies over the strip at whatever size the
    // screen has.
    const glm::vec2 overStrip = engine.system<UiSystem>()->screenSize() * glm::vec2(0.5f, 0.55f);
    const float start = ls->totallevelrect->anchoredPosition.x;
    input->wheel(overStrip, 1.0f);
    EXPECT_LT(ls->totallevelrect->anchoredPosition.x, start) << "a notch down shows the later levels";
    // Fifty notches back is far more than the single notch forward, so the position has to be held
    // at the end of the strip.
    input->wheel(overStrip, -50.0f);
    EXPECT_FLOAT_EQ(ls->totallevelrect->anchoredPosition.x, 0.0f) << "never past the first level";
    const float before = ls->totallevelrect->anchoredPosition.x;
    // The strip rests at its first level here, so the wheel is turned towards the later levels,
    // the way in which it could still move. A turn the other way would leave it at 0 in either
    // case.
    input->wheel({5.0f, 5.0f}, 3.0f);
    EXPECT_FLOAT_EQ(ls->totallevelrect->anchoredPosition.x, before) << "a wheel away from the strip";
}

TEST_F(LevelSelectionFixture, AStripPositionBringsItsLevelIntoViewWithoutLeavingTheStrip) {
    open();
    ASSERT_EQ(ls->X_Axis.size(), 20u);
    EXPECT_EQ(ls->X_Axis.front(), 0.0f) << "the first levels need no scrolling";
    // Neighbours may share a position, as the first levels do, so equal values pass. The check
    // after the loop rules out a table that never scrolls at all.
    for (size_t i = 1; i < 20; ++i)
        EXPECT_LE(ls->X_Axis[i], ls->X_Axis[i - 1]);
    EXPECT_LT(ls->X_Axis.back(), ls->X_Axis.front());
}

TEST_F(LevelSelectionFixture, ALockedLevelIsStoredButStaysOnTheGridAndOnlyOpenLevelsAreReported) {
    saved::set(keys::UnlockedLevel, 5);
    // Switched on before any level is chosen, so that the empty journal further down cannot be put
    // down to collection being off.
    engine.system<AnalyticsSystem>()->cloudService().setCollectionEnabled(true);
    open();
    ls->careermodefun();
    EXPECT_EQ(saved::get(keys::FreeMode), 0);
    EXPECT_TRUE(ls->levelspanel->activeSelf());

    // Level 6 is one past the stored progress: the choice is saved, but the location panel does
    // not open.
    ls->LoadLevel(6);
    EXPECT_EQ(saved::get(keys::Level), 6);
    EXPECT_TRUE(ls->levelspanel->activeSelf());
    EXPECT_FALSE(ls->locationmodespanel->activeSelf());

    // Without a network an open level still leads on to the locations, but nothing is journalled.
    engine.device().setNetworkReachable(false);
    ls->LoadLevel(5);
    EXPECT_EQ(saved::get(keys::Level), 5);
    EXPECT_FALSE(ls->levelspanel->activeSelf());
    EXPECT_TRUE(ls->locationmodespanel->activeSelf());
    EXPECT_TRUE(events().empty());

    ls->BackToLevels();
    EXPECT_TRUE(ls->levelspanel->activeSelf());
    engine.device().setNetworkReachable(true);
    ls->LoadLevel(3);
    // Only level 3 is listed. Level 5, chosen while offline, is not reported later when the
    // network is back, and locked level 6 is not reported either.
    EXPECT_EQ(events(), (std::vector<std::string>{"Started_Level3", "level_started_3"}));
}

TEST_F(LevelSelectionFixture, EveryWayOutShowsTheCoverAndLoadsItsSceneAfterItsDelay) {
    struct Case {
        const char* name;
        std::function<void(Levelselection&)> action;
        const char* target;
        float delay;
    };
    // Each action takes the panel as an argument because every case opens the scene again and gets
    // a new instance.
    const Case cases[] = {
        {"location", [](Levelselection& l) { l.careermodefun(), l.LoadLevel(1), l.DubaiMode(); },
         "VehiclePanel", 2},
        {"free roam", [](Levelselection& l) { l.FreeModeBtn(); }, "GameplayPanel", 2},
        {"back", [](Levelselection& l) { l.modesbackfun(); }, "MainMenuPanel", 2},
        {"profile", [](Levelselection& l) { l.AvatarBtn(), l.AvatarYesBtn(); }, "ProfilePanel", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.action(*ls);
        EXPECT_TRUE(ls->loadingpanel->activeSelf());
        // The scene is checked 0.1 s before and 0.1 s after the delay. For a delay of 2 s that is
        // after 1.9 s and after 2.1 s, so a change that comes too early fails as well as one that
        // comes too late.
        run(c.delay - 0.1f);
        EXPECT_EQ(scene(), "LevelPanel");
        run(0.2f);
        EXPECT_EQ(scene(), c.target);
    }
}

TEST_F(LevelSelectionFixture, ACareerRunLeavesWithItsLocationAndFreeRoamLeavesTheLocationUnset) {
    engine.system<AnalyticsSystem>()->cloudService().setCollectionEnabled(true);
    open();
    ls->careermodefun();
    ls->LoadLevel(1);
    ls->DubaiMode();
    EXPECT_EQ(ls->LocatoinIndex, 2);
    EXPECT_EQ(saved::get(keys::LocationMode), 2);
    EXPECT_EQ(saved::get(keys::FreeMode), 0);

    // The career half has written these keys. They are removed so that the checks below show what
    // free roam itself writes.
    for (auto key : {keys::FreeMode, keys::Level, keys::LocationMode})
        saved::remove(key.name);
    open();
    ls->FreeModeBtn();
    EXPECT_EQ(saved::get(keys::FreeMode), 1);
    EXPECT_FALSE(saved::has(keys::LocationMode.name));
    EXPECT_FALSE(saved::has(keys::Level.name));
    // Both halves share one journal: two events for the career level, then a single one for free
    // roam.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"Started_Level1", "level_started_1", "level_started_Free_FreeMode"}));
}

TEST_F(LevelSelectionFixture, ThePanelsShowTheLiveBalanceAndTheSavedNameAndFace) {
    saved::set(keys::MyName, 1);
    saved::set(keys::AvatarName, std::string("Ana"));
    saved::set(keys::Face, 2);
    open();
    EXPECT_EQ(ls->usernametext->text, "Ana");
    EXPECT_EQ(ls->usernametext1->text, "Ana");
    // The saved face is an index into totalface.
    EXPECT_EQ(ls->UserProfile1->sprite, ls->totalface[2]);
    EXPECT_EQ(ls->UserProfile2->sprite, ls->totalface[2]);
    // The balance changes while the scene is open, so the texts have to follow it within one frame
    // and not just show the value from opening.
    saved::set(keys::TotalEarning, 350);
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(ls->totalscoremodetext->text, "350$");
    EXPECT_EQ(ls->totalscoreleveltext->text, "350$");
}

TEST_F(LevelSelectionFixture, MessagePanelsOpenAndCloseOverTheirStep) {
    open();
    // Holds panel pointers read from ls, so the table can be built only after open().
    struct Case {
        SceneObject* panel;
        void (Levelselection::*show)();
        void (Levelselection::*hide)();
    };
    for (const Case& c : {Case{ls->lockpanel, &Levelselection::multiplayerfun, &Levelselection::lockokfun},
                          Case{ls->lockpanel2, &Levelselection::Lock2Btn, &Levelselection::Lock2OkBtn},
                          Case{ls->AvatarPanel, &Levelselection::AvatarBtn, &Levelselection::AvatarNoBtn}}) {
        // No frame runs between the calls and the checks: a panel has to open and close within the
        // call itself.
        EXPECT_FALSE(c.panel->activeSelf());
        (ls->*c.show)();
        EXPECT_TRUE(c.panel->activeSelf());
        (ls->*c.hide)();
        EXPECT_FALSE(c.panel->activeSelf());
    }
    EXPECT_EQ(scene(), "LevelPanel");
}

namespace {
struct LevelSelectionAds : skyramp::testing::AdsWorld {};
} // namespace

TEST_F(LevelSelectionAds, TheGridShowsTheSmallBottomBannerAndLeavingSwapsItForTheLargeOne) {
    startGame();
    run(kLoad + 0.2f);
    loadScene("LevelPanel");
    EXPECT_TRUE(network.bannerShowing(AdPosition::BottomLeft, AdSize::Banner));
    EXPECT_FALSE(network.bannerShowing(AdPosition::BottomLeft, AdSize::MediumRectangle));
    EXPECT_FALSE(network.bannerShowing(AdPosition::Top, AdSize::Banner));

    // No time passes after the location is chosen, so the banners are swapped as the cover goes
    // up, before the next scene loads.
    Levelselection& ls = *Levelselection::instance;
    ls.careermodefun();
    ls.LoadLevel(1);
    ls.UKMode();
    EXPECT_FALSE(network.bannerShowing(AdPosition::BottomLeft, AdSize::Banner));
    EXPECT_TRUE(network.bannerShowing(AdPosition::BottomLeft, AdSize::MediumRectangle));
}

// A locked level's tile still shows its number: the lock stands clear of it.
TEST_F(LevelSelectionFixture, ALockedTileShowsItsNumberClearOfTheLock) {
    // With one level open, level 2 is the first locked tile.
    saved::set(keys::UnlockedLevel, 1);
    open();
    ls->careermodefun();
    run(0.1f);
    const std::string tile = "LevelCanvas/levelspanel/LevelStrip/Content/Level2/";
    // The boxes start empty, so the size check below also catches a lock that is not in the
    // report. An empty box could pass the overlap checks without proving anything.
    UiBox number{}, lock{}, caption{};
    bool numberShown = false;
    // Elements are reported under their full path in the scene, so a tile's parts are picked out
    // by the tile's path and their own name.
    for (const UiElement& e : reportUi(*engine.system<UiSystem>())) {
        if (e.name == tile + "Label") {
            number = e.rect;
            numberShown = e.text == "2";
        }
        if (e.name == tile + "Lock/LockIcon")
            lock = e.rect;
        if (e.name == tile + "Caption")
            caption = e.rect;
    }
    ASSERT_TRUE(numberShown);
    ASSERT_GT(lock.size().x, 0.0f) << "level 2 is locked";
    EXPECT_FALSE(overlaps(number, lock));
    EXPECT_FALSE(overlaps(caption, lock));
}
