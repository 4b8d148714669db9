/*
 * Exercises the menus of a running driving scene and checks what they do to the clock, the sound,
 * the panels and the saved settings. Tests load a level, act through the controller's methods,
 * named UI presses or key input, then run frames so that delayed effects arrive. Time scale and
 * audio volume are the shared signs of a pause: 0 while the game is held, 1 while it plays. A
 * restart replaces the controller, so checks made after one go through GamePlayManager::instance.
 */
#include <functional>
#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"

#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct MenusFixture : skyramp::testing::DrivingSceneFixture {
    void load(int level, int vehicle = 0) {
        // Saved before the level loads, so that the scene being built can take up this vehicle.
        saved::set(keys::Vehicle, vehicle);
        loadLevel(level);
        // Long enough for the countdown to end, so tests start with the car being driven.
        run(8.0f);
    }
    AudioSystem& audio() { return *engine.system<AudioSystem>(); }
};

} // namespace

TEST_F(MenusFixture, PauseStopsTheGameAndSilencesItUntilResumed) {
    load(2);
    engine.system<AnalyticsSystem>()->cloudService().setCollectionEnabled(true);
    const float timeLeft = gm->mytime;
    UiTestHooks hooks(engine);
    ASSERT_TRUE(hooks.press("PauseButton").ok);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(audio().volume(), 0.0f);
    EXPECT_TRUE(gm->pausepanel->activeSelf());
    run(3.0f);
    // Three seconds of frames have run here, so an unchanged timer shows that the time scale of 0
    // really reaches it.
    EXPECT_FLOAT_EQ(gm->mytime, timeLeft) << "the timer stands still";
    ASSERT_TRUE(hooks.press("ResumeButton").ok);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(audio().volume(), 1.0f);
    EXPECT_FALSE(gm->pausepanel->activeSelf());
    std::vector<std::string> events;
    for (const auto& line : engine.system<AnalyticsSystem>()->journal().lines())
        events.push_back(line);
    // Exactly two lines: the pause reports the level under two names, and the resume adds nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find("Paused_Level2"), std::string::npos);
    EXPECT_NE(events[1].find("level_Paused_2"), std::string::npos);
}

TEST_F(MenusFixture, RestartFromThePauseMenuStaysSilentThenStartsTheLevelAfresh) {
    load(1);
    gm->gamescore = 450; // the old run's score: a fresh scene starts from 0
    gm->pausebtnfun();
    gm->restartbtnfun();
    // Time runs again at once, while the sound stays at the pause's 0 until the new scene is up.
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(gm->loadingpanel->activeSelf());
    // The two runs straddle the reload: at 1.9 s the old scene is still waiting in silence, at 2.1
    // s the new one has taken over.
    run(1.9f);
    EXPECT_FLOAT_EQ(audio().volume(), 0.0f) << "silent during the wait";
    run(0.2f);
    // The new controller may reuse the old one's memory, so it is told apart by its state.
    ASSERT_NE(GamePlayManager::instance, nullptr);
    EXPECT_EQ(GamePlayManager::instance->gamescore, 0) << "a fresh driving scene";
    EXPECT_FLOAT_EQ(audio().volume(), 1.0f);
}

TEST_F(MenusFixture, SwitchingTheLocationChangesOnlyTheSkyAndTheSavedLocation) {
    load(1);
    // Kept to compare after the switch: the same two objects show that neither the car nor the
    // track was built again.
    SceneObject* car = gm->Loader;
    SceneObject* level = gm->Level;
    gm->LocationBtn();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    // The argument is both the saved location and the index into GameSkybox, so 2 stores 2 and
    // shows the third sky. The game was not paused before the panel opened, so choosing also sets
    // time running; opened from the pause menu, the same call leaves it at 0.
    gm->DubaiMode(2);
    EXPECT_EQ(saved::get(keys::LocationMode), 2);
    EXPECT_EQ(RenderSystem::in(engine)->skyMaterial(), gm->GameSkybox[2]);
    EXPECT_FALSE(gm->LocationPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(gm->Loader, car);
    EXPECT_EQ(gm->Level, level);
}

TEST_F(MenusFixture, QualityChosenLastStaysAfterARestartAndTheSchemeInUseIsMarked) {
    load(1);
    // High comes first so that low, quality level 0, is a change and not just the value the level
    // started with.
    gm->highqualityfun();
    gm->lowqualityfun();
    EXPECT_EQ(engine.device().qualityLevel(), 0);
    // Steering first, for the same reason: the touch scheme must take over the mark and store
    // itself as control 1.
    gm->steeringbtnfun();
    gm->touchbtnfun();
    EXPECT_TRUE(gm->touch->activeSelf());
    EXPECT_FALSE(gm->steering->activeSelf());
    EXPECT_EQ(saved::get(keys::Control), 1);
    gm->restartbtnfun();
    run(2.5f);
    // The run of 2.5 s outlasts the wait before the reload, so this is the new scene's controller.
    // What it shows can only come from what outlived the old scene: the quality level and the
    // saved control.
    GamePlayManager* fresh = GamePlayManager::instance;
    EXPECT_EQ(engine.device().qualityLevel(), 0) << "the level chosen last holds at a scene start";
    EXPECT_TRUE(fresh->lowquality->activeSelf());
    EXPECT_FALSE(fresh->highquality->activeSelf());
    EXPECT_TRUE(fresh->touch->activeSelf()) << "control 1 at start marks the touch buttons";
    EXPECT_FALSE(fresh->steering->activeSelf());
    EXPECT_FALSE(fresh->tilt->activeSelf());
}

TEST_F(MenusFixture, TheSirenPlaysWhileItsSwitchReadsOff) {
    // Vehicle 10 is one whose siren button is shown.
    load(1, 10);
    ASSERT_TRUE(gm->SirenBtn->gameObject().activeSelf());
    // The switch's value is the reverse of the sound: on silences the siren, off plays it.
    gm->SirenBtn->setIsOn(true);
    EXPECT_FALSE(gm->policesiren->isPlaying());
    gm->SirenBtn->setIsOn(false);
    EXPECT_TRUE(audio().isClipPlaying("siren"));
}

// The siren switch shows what the player hears: its box is ticked exactly while the siren plays,
// from the start of the run (when it plays) through each press.
TEST_F(MenusFixture, TheSirenSwitchIsTickedExactlyWhileTheSirenPlays) {
    load(1, 10);
    run(0.1f);
    // The tick is looked up on its own because it follows the sound, while the toggle's value runs
    // opposite to it.
    SceneObject* tick = gm->SirenBtn->gameObject().findDescendant("Checkmark");
    ASSERT_NE(tick, nullptr);
    UiTestHooks hooks(engine);
    for (int press = 0; press < 4; ++press) {
        const bool hears = audio().isClipPlaying("siren");
        // Before presses 0 and 2 the siren plays, before 1 and 3 it is silent. Four rounds cover
        // both directions twice, so a tick that is right only at the start is caught.
        EXPECT_EQ(press % 2 == 0, hears) << "the siren plays from the start, and each press switches it";
        EXPECT_EQ(tick->activeInHierarchy(), hears) << "after " << press << " presses";
        ASSERT_TRUE(hooks.press("SirenBtn").ok);
        run(0.1f);
    }
}

TEST_F(MenusFixture, TheAvatarPromptLeadsToTheProfileSceneThreeSecondsLater) {
    load(1);
    gm->AvatarBtn();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    gm->AvatarYesBtn();
    // A kinematic body is not moved by forces, so the car stays put during the wait.
    EXPECT_TRUE(gm->Loader->getComponent<Rigidbody>()->isKinematic());
    // Checked at 2.9 s and 3.1 s, either side of the three-second change of scene.
    run(2.9f);
    EXPECT_EQ(engine.activeScene().name(), "GameplayPanel");
    run(0.2f);
    EXPECT_EQ(engine.activeScene().name(), "ProfilePanel");
}

// Panels opened from the pause menu close back to it, still paused: the timer does not move.
TEST_F(MenusFixture, SettingsAndLocationFromThePauseMenuKeepTheGamePaused) {
    struct Case {
        const char* what;
        void (GamePlayManager::*open)();
        // A std::function, not a member pointer like open, because one way of closing needs an
        // argument: the chosen location.
        std::function<void(GamePlayManager&)> close;
    };
    const Case cases[] = {
        {"settings", &GamePlayManager::settingbtnfun, [](GamePlayManager& g) { g.settingbtnofffun(); }},
        {"location closed", &GamePlayManager::LocationBtn, [](GamePlayManager& g) { g.LocationOffBtn(); }},
        {"location chosen", &GamePlayManager::LocationBtn, [](GamePlayManager& g) { g.DubaiMode(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, so no panel or pause is carried over from the one before.
        load(1);
        gm->pausebtnfun();
        (gm->*c.open)();
        c.close(*gm);
        // Read after the panel closes, so any movement in the next 5 s would mean that closing had
        // set the game going.
        const std::string timer = gm->timeRemaningtext->text;
        run(5.0f);
        EXPECT_EQ(gm->timeRemaningtext->text, timer);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
        EXPECT_TRUE(gm->pausepanel->activeInHierarchy());
        gm->resumebtnfun();
        run(2.0f);
        // The control for the check above: 2 s of play do change the text, so its standing still
        // came from the pause.
        EXPECT_NE(gm->timeRemaningtext->text, timer) << "only RESUME resumes";
    }
}

// Escape on a keyboard and the phone's Back key pause a run while driving, as the pause button
// does, and resume it from the pause menu; during the countdown and under the settings they
// leave the game as it is.
TEST_F(MenusFixture, TheBackKeyPausesWhileDrivingAndResumesFromThePauseMenu) {
    for (Key key : {Key::Escape, Key::Back}) {
        SCOPED_TRACE(key == Key::Escape ? "Escape" : "Back");
        // loadLevel instead of load, which would run past the countdown this test needs to see.
        loadLevel(2);
        auto& input = *engine.system<InputSystem>();
        // Press and release fall in separate frames, so the game sees the key held for one whole
        // frame and each tap counts as a new press.
        auto tap = [&] {
            input.keyDown(key);
            engine.runFrame(1.0f / 60);
            input.keyUp(key);
            engine.runFrame(1.0f / 60);
        };
        run(1.0f); // the countdown: not driving yet
        tap();
        EXPECT_FALSE(gm->pausepanel->activeSelf());
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
        // With the first second this makes the 8 s that load() gives, so the countdown is over.
        run(7.0f);
        ASSERT_TRUE(gm->controlpanel->activeInHierarchy());
        const float timeLeft = gm->mytime;
        tap();
        EXPECT_TRUE(gm->pausepanel->activeSelf());
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
        EXPECT_FLOAT_EQ(audio().volume(), 0.0f);
        run(2.0f);
        EXPECT_FLOAT_EQ(gm->mytime, timeLeft) << "the timer stands still";
        tap();
        EXPECT_FALSE(gm->pausepanel->activeSelf());
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(audio().volume(), 1.0f);
        gm->settingbtnfun();
        tap();
        EXPECT_FALSE(gm->pausepanel->activeSelf()) << "the settings hold the game already";
        gm->settingbtnofffun();
    }
}
