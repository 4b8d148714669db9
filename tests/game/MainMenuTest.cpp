/*
 * Runs the main menu scene inside a complete engine and checks what the player sees and what gets
 * saved. Each test opens the scene through the shared fixture, acts on it by calling the panel's
 * handlers, sending the back key or touching the screen, then runs frames before reading the
 * outcome. Saved values are written before the scene is opened, and the first-start tests count on
 * nothing having been saved yet.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/builders/PlayerName.h"
#include "core/SavedState.h"
#include "menus/MainMenuPanel.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/rewards/RewardClock.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"
#include "services/rewards/DailyRewardsInterface.h"

using namespace skyramp;

namespace {

// Holds one engine per test; the menu pointer is null until open() has run.
struct MainMenuFixture : ::testing::Test {
    Engine engine;
    MainMenuPanel* menu = nullptr;
    MainMenuFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        content::registerAll(engine);
    }
    // Fetches the panel again after each load, so a test that opens the scene twice reads the new
    // panel and not the earlier one. The six frames that follow let the scene start up.
    void open() {
        engine.loadScene("MainMenuPanel");
        menu = MainMenuPanel::instance;
        run(0.1f);
    }
    // Steps in whole frames of 1/60 s, rounded to the nearest: 0.05 s gives int(3.5) = 3 frames
    // and 1.9 s gives 114. Anything under half a frame runs none.
    void run(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            engine.runFrame(1.0f / 60);
    }
    // Counts each star's own active flag, not its visibility on screen, so the count still means
    // something once the prompt around the stars is hidden.
    int litStars() const {
        int n = 0;
        for (SceneObject* s : menu->RateUsStars)
            n += s->activeSelf();
        return n;
    }
};

} // namespace

TEST_F(MainMenuFixture, AFirstStartOpensTheDailyRewardCalendar) {
    open();
    EXPECT_TRUE(menu->DailyRewardPanel->activeSelf()) << "day 1 can be claimed at once";
}

TEST_F(MainMenuFixture, AnEmptyStoreShowsNoCoinsAndTheScenesOwnName) {
    open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->totalscoretext1->text, "0$");
    EXPECT_EQ(menu->totalscoretext2->text, "0$");
    EXPECT_EQ(menu->usernametext1->text, content::kDefaultPlayerName);
    EXPECT_TRUE(menu->ThisMainMenuPanel->activeInHierarchy());
    for (SceneObject* prompt :
         {menu->ExitPanel, menu->RateUsPanel, menu->SettingPanel, menu->AvatarPanel, menu->LoadingPanel})
        EXPECT_FALSE(prompt->activeSelf()) << prompt->name();

    // The scene is loaded a second time below, so the labels must now come from these saved
    // values.
    saved::set(keys::MyName, 1);
    saved::set(keys::AvatarName, "Ana");
    saved::set(keys::TotalEarning, 1250);
    open();
    run(0.1f);
    EXPECT_EQ(menu->usernametext2->text, "Ana");
    EXPECT_EQ(menu->totalscoretext1->text, "1250$");
}

TEST_F(MainMenuFixture, StarsChooseWhichRateButtonIsOffered) {
    open();
    menu->RateUsBtn();
    EXPECT_TRUE(menu->RateUsPanel->activeSelf());
    menu->star3btnfun();
    EXPECT_EQ(litStars(), 3);
    // With three stars chosen, indices 0 to 2 have no dim star and indices 3 and 4 do.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(menu->RateUsDimStars[size_t(i)]->activeInHierarchy(), i >= 3)
            << "the stars right of the chosen one show dim, star " << i + 1;
    // Three stars offer only the later button; the fourth swaps it for the one that opens a link.
    EXPECT_TRUE(menu->RateLater->activeSelf());
    EXPECT_FALSE(menu->RateNow->activeSelf());
    menu->star4btnfun();
    EXPECT_EQ(litStars(), 4);
    EXPECT_TRUE(menu->RateNow->activeSelf());
    EXPECT_FALSE(menu->AnimatedStars->activeSelf());
    menu->RateUsNow();
    EXPECT_EQ(engine.device().openedLinks().size(), 1u);
    EXPECT_FALSE(menu->RateUsPanel->activeSelf());
    EXPECT_EQ(litStars(), 0) << "the prompt starts idle again";
    EXPECT_TRUE(menu->AnimatedStars->activeSelf());
}

TEST_F(MainMenuFixture, TheBackKeyShowsTheQuitPromptEvenOverAnotherPrompt) {
    open();
    menu->RateUsBtn();
    engine.system<InputSystem>()->back();
    run(0.05f);
    EXPECT_TRUE(menu->ExitPanel->activeSelf());
    EXPECT_TRUE(menu->RateUsPanel->activeSelf());
    menu->exityesfun();
    EXPECT_TRUE(engine.device().quitRequested());
}

TEST_F(MainMenuFixture, PlayLeadsToTheLevelSelectionTwoSecondsLaterAndEntryIsReported) {
    // Collection is switched on before the scene loads, because the entry line is expected in the
    // journal as soon as open() returns.
    engine.system<AnalyticsSystem>()->cloudService().setCollectionEnabled(true);
    open();
    const auto& lines = engine.system<AnalyticsSystem>()->journal().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"MainMenu\""), std::string::npos);
    menu->NextBtn();
    EXPECT_TRUE(menu->LoadingPanel->activeSelf());
    // 114 frames stay short of the two seconds; the next 12 bring the total to 126, past the 120
    // at which the scene changes.
    run(1.9f);
    EXPECT_EQ(engine.activeScene().name(), "MainMenuPanel");
    run(0.2f);
    EXPECT_EQ(engine.activeScene().name(), "LevelPanel");
}

TEST_F(MainMenuFixture, RatingStarsTakeTapsOnTheStarNotBetweenItsPoints) {
    open();
    // A first start opens the daily calendar, so it is put away before the stars are tapped.
    DailyRewardsInterface::instance->RewardOffFun();
    menu->RateUsBtn();
    run(0.05f);
    auto* input = engine.system<InputSystem>();
    auto* ui = engine.system<UiSystem>();
    ASSERT_TRUE(input && ui);
    SceneObject* star = menu->OpenStars->findDescendant("Star4");
    ASSERT_NE(star, nullptr);
    const UiBox box = layoutOf(*star, ui->screenSize())->screen;
    // Presses and lifts the same pointer at one point, then gives the UI three frames to react.
    auto tap = [&](glm::vec2 at) {
        input->pointerDown(0, at);
        input->pointerUp(0, at);
        run(0.05f);
    };
    tap(box.min + box.size() * 0.08f); // the see-through corner of its square
    EXPECT_EQ(litStars(), 0);
    tap(box.center());
    EXPECT_EQ(litStars(), 4);
}

// A vehicle day pays its vehicle with the claim: a game ended before the pop-up's COLLECT has
// it on the next start.
TEST_F(MainMenuFixture, AClaimedVehicleDayHasItsVehicleWithoutCollect) {
    // Day 1 was claimed 25 hours ago, more than a full day, so day 2 can be claimed now.
    saved::set(keys::LastReward, 1);
    saved::set(keys::LastRewardTime, rewards::toRoundTripText(rewards::deviceLocalTime() +
                                                              rewards::Ticks(-std::chrono::hours{25})));
    open();
    UiTestHooks hooks(engine);
    ASSERT_TRUE(hooks.press("DailyRewardPanel/Days/Day2/ClaimButton").ok);
    EXPECT_EQ(saved::get(keys::LastReward), 2);
    EXPECT_TRUE(hooks.find("panelReward")->activeInHierarchy()) << "the pop-up is up, COLLECT not pressed";
    EXPECT_EQ(saved::get(keys::dailyRewardCar(4)), 1);
    EXPECT_EQ(saved::get(keys::Vehicle), 3);
}

// The quit prompt is the last word: the back key brings it over whatever else is open, and a
// finger on its YES reaches YES rather than a panel drawn over it.
TEST_F(MainMenuFixture, TheQuitPromptIsDrawnOverEveryOtherPanel) {
    // The panel is passed in, not captured, because every case opens the scene anew and gets
    // another panel.
    struct Case {
        const char* open;
        std::function<void(MainMenuPanel&)> show;
    };
    const Case cases[] = {
        {"daily rewards calendar", [](MainMenuPanel&) {}}, // a first start opens it
        {"avatar prompt", [](MainMenuPanel& m) { m.AvatarBtn(); }},
        {"rate prompt", [](MainMenuPanel& m) { m.RateUsBtn(); }},
        {"settings", [](MainMenuPanel& m) { m.settingsonfun(); }},
    };
    for (const Case& c : cases) {
        open();
        c.show(*menu);
        run(0.05f);
        engine.system<InputSystem>()->back();
        run(0.05f);
        ASSERT_TRUE(menu->ExitPanel->activeInHierarchy()) << c.open;
        auto* ui = engine.system<UiSystem>();
        SceneObject* yes = menu->ExitPanel->findDescendant("YesButton");
        ASSERT_NE(yes, nullptr);
        const UiBox box = layoutOf(*yes, ui->screenSize())->screen;
        SceneObject* hit = ui->objectAt(box.center());
        // The topmost object may be a child of the button, so the walk climbs through the parents.
        // If another panel covers YES, it runs out at null and the check fails.
        while (hit && hit != yes)
            hit = hit->parent();
        EXPECT_EQ(hit, yes) << "with the " << c.open << " open";
    }
}

// The rate prompt can be closed before any star is tapped, and its stars show as stars to tap.
TEST_F(MainMenuFixture, TheRatePromptHasAWayOutBeforeAStarIsTapped) {
    open();
    DailyRewardsInterface::instance->RewardOffFun();
    menu->RateUsBtn();
    run(0.05f);
    ASSERT_TRUE(menu->RateUsPanel->activeInHierarchy());
    EXPECT_EQ(litStars(), 0);
    UiTestHooks hooks(engine);
    SceneObject* close = menu->RateUsPanel->findDescendant("RateClose");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->activeInHierarchy());
    auto* ui = engine.system<UiSystem>();
    const UiBox box = layoutOf(*close, ui->screenSize())->screen;
    // The click goes through the screen position, so the button must be reachable there and not
    // merely present.
    ASSERT_TRUE(hooks.click(box.center()).ok);
    run(0.05f);
    EXPECT_FALSE(menu->RateUsPanel->activeSelf());
    // Closing the prompt must not count as rating, which would have opened a link.
    EXPECT_TRUE(engine.device().openedLinks().empty());
}
