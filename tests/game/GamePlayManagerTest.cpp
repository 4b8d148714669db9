/*
 * Checks the rules GamePlayManager applies to a run: which countdown plays, which car, sky and
 * siren appear, how the clock counts, and what result is stored when the run ends. DrivingFixture
 * builds the scene by hand. A test first stores its choices through saved::set and adjusts
 * levelTimes, then calls buildScene, advances the engine with run, and reads the manager's fields
 * and the saved keys. Choices stored after buildScene come too late for the set-up.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiText.h"
#include "vehicle/CameraLerp.h"

using namespace skyramp;

namespace {

// A small driving scene: the controller with the objects its rules touch, and stand-in
// resources for the cars and levels, so the rules can be checked without the real content.
struct DrivingFixture : ::testing::Test {
    Engine engine;
    GamePlayManager* gm = nullptr;
    float configuredTime = 45.0f;
    // buildScene makes one LevelStatus per entry, so a test that wants other limits has to replace
    // this before calling it. Level n uses entry n - 1.
    std::vector<float> levelTimes = {60, 90, 120};

    DrivingFixture() {
        engine.log().echoToStderr(false);
        // Silent output lets the audio components work without a sound device.
        engine.addSystem<AudioSystem>(engine, AudioSystem::Output::Silent);
        engine.addSystem<RenderSystem>(); // keeps the scene's sky
        // A fixed seed makes the random draws, such as the sky, repeat from one execution to the
        // next.
        engine.random().seed(7);
        for (std::string car : {"Car0", "Car3", "Car10", "FreeModeCar"})
            engine.resources().add({car, [](SceneObject& root) {
                                        // Cars are made kinematic, so a test that finds the loaded
                                        // car free to move knows that the manager released it.
                                        root.setTag("Player");
                                        root.createChild("IntroRig").addComponent<CameraLerp>();
                                        root.addComponent<Rigidbody>()->setKinematic(true);
                                    }});
        for (std::string level : {"Level1", "Level2", "Level3", "Level21", "Level22"})
            engine.resources().add({level, [](SceneObject& root) { root.setTag("Level"); }});
        engine.resources().add({"FreeMode", [](SceneObject& root) { root.setTag("FreeRoamMap"); }});
    }

    UiText* text(const char* name) { return engine.createObject(name).addComponent<UiText>(); }
    SceneObject* object(const char* name, bool shown = true) {
        SceneObject& o = engine.createObject(name);
        o.setActive(shown);
        return &o;
    }

    void buildScene() {
        // The manager is added before its fields are filled, yet its set-up has run by the time
        // buildScene returns. The scope has to stay open until the last assignment, or the set-up
        // would meet empty fields.
        Engine::ConstructionScope scope(engine);
        SceneObject& root = engine.createObject("GamePlayManager");
        root.addComponent<AudioSource>();
        gm = root.addComponent<GamePlayManager>();
        // Differs from the level times on purpose of the tests: the HUD shows this value until the
        // countdown ends, while the level's own limit replaces mytime.
        gm->mytime = configuredTime;
        for (size_t i = 0; i < levelTimes.size(); ++i) {
            LevelStatus s;
            s.LevelNum = std::to_string(i + 1);
            s.startposition = object("start");
            // Starts lie 10 apart along z, so the car's position tells which level was used: level
            // 2 has index 1 and starts at z 10.
            s.startposition->setPosition({0, 0, float(i) * 10});
            s.IdleStartPosition = object("idle");
            s.levelTime = levelTimes[i];
            gm->levels.push_back(s);
        }
        for (int i = 0; i < 4; ++i)
            gm->GameSkybox.push_back(makeMaterial(glm::vec4(float(i)), Material::Shading::Sky));
        gm->FreeModePlayerPosition = object("FreeModePlayerPosition");
        gm->FreeModeIdlePosition = object("FreeModeIdlePosition");
        // Created hidden, so finding it active after the build shows that the manager switched it
        // on.
        gm->Idle_Start_Character = object("Idle", false);
        gm->Camera_Find = object("Camera");
        gm->Camera_Find->addComponent<Camera>();
        gm->controlpanel = object("controlpanel");
        gm->countingpanel = object("countingpanel");
        for (int i = 0; i < 5; ++i)
            gm->totalstartcounting.push_back(object("count", false));
        gm->kinetcanvas = object("kinetcanvas");
        gm->gamestatuscanvas = object("gamestatuscanvas", false);
        gm->timeRemaningtext = text("time");
        gm->KMHtext = text("kmh");
        gm->totalscoretext = text("coins");
        gm->SirenBtn = engine.createObject("SirenBtn").addComponent<Toggle>();
        gm->SirenBtn->gameObject().hide();
        gm->policesiren = engine.createObject("policesiren").addComponent<AudioSource>();
        gm->policesiren->gameObject().hide();
        gm->bgsound = engine.createObject("bgsound").addComponent<AudioSource>();
        gm->soundslider = engine.createObject("soundslider").addComponent<Slider>();
        // Loops over pointers to the clip fields in order to assign through them; the gameplay
        // sound gets its own clip and the countdown voices share a name.
        for (auto* clip : {&gm->three, &gm->two, &gm->one, &gm->go, &gm->gameplaysound})
            *clip = loadClip(clip == &gm->gameplaysound ? "gameplay" : "voice");
    }

    void run(float seconds) {
        // Steps at 30 frames a second. Adding 0.5 rounds to the nearest frame, so a product that
        // lands just below a whole number loses none: 4.5 s is 135 frames.
        for (int i = 0, n = int(seconds * 30 + 0.5f); i < n; ++i)
            engine.runFrame(1.0f / 30);
    }
    SceneObject* car() const { return gm->Loader; }
};

} // namespace

TEST_F(DrivingFixture, CountdownDependsOnTheLevelNumber) {
    struct Case {
        int level;
        const char* countdown; // nullptr: none
    };
    // Levels 1 and 21 get the longer "activecounter1", level 2 the plain one, and 22 and 0
    // neither. The level is stored anew before each build.
    for (const Case& c : {Case{1, "activecounter1"}, Case{2, "activecounter"}, Case{21, "activecounter1"},
                          Case{22, nullptr}, Case{0, nullptr}}) {
        saved::set(keys::Level, c.level);
        buildScene();
        bool cinematic = gm->isSequenceRunning("activecounter1");
        bool plain = gm->isSequenceRunning("activecounter");
        // The null test comes first because a std::string must not be built from a null pointer.
        EXPECT_EQ(cinematic, c.countdown && std::string(c.countdown) == "activecounter1") << c.level;
        EXPECT_EQ(plain, c.countdown && std::string(c.countdown) == "activecounter") << c.level;
        engine.destroy(&gm->gameObject());
        // A frame of zero length lets the engine deal with the destroyed manager before the next
        // case builds another, without moving the clock.
        engine.runFrame(0.0f);
    }
}

TEST_F(DrivingFixture, CareerSetUpPlacesTheCarAndShowsTheConfiguredTimeUntilTheCountdownEnds) {
    saved::set(keys::Level, 2);
    saved::set(keys::Vehicle, 3);
    saved::set(keys::LocationMode, 2);
    buildScene();
    ASSERT_NE(car(), nullptr);
    EXPECT_EQ(car()->name(), "Car3");
    EXPECT_FALSE(car()->getComponent<Rigidbody>()->isKinematic());
    EXPECT_FLOAT_EQ(car()->position().z, 10.0f);
    EXPECT_NE(gm->Level, nullptr);
    // The text still holds the configured 45 while mytime already has level 2's 90 s; the two
    // agree only once the countdown is over.
    EXPECT_EQ(gm->timeRemaningtext->text, " 45");
    EXPECT_FLOAT_EQ(gm->mytime, 90.0f);
    EXPECT_EQ(RenderSystem::in(engine)->skyMaterial(), gm->GameSkybox[2]);
    EXPECT_TRUE(gm->Idle_Start_Character->activeSelf());
    EXPECT_FALSE(gm->controlpanel->activeSelf());

    // The plain countdown takes 5 s, so this stops half a second short of its end. The next second
    // goes half a second past it, leaving about 89.5 s, shown as "1:29".
    run(4.5f);
    EXPECT_EQ(gm->timeRemaningtext->text, " 45") << "the timer waits for the countdown";
    EXPECT_FALSE(gm->istart);
    run(1.0f);
    EXPECT_TRUE(gm->istart);
    EXPECT_TRUE(gm->controlpanel->activeSelf());
    EXPECT_FALSE(gm->countingpanel->activeSelf());
    EXPECT_FALSE(gm->Idle_Start_Character->activeSelf());
    EXPECT_TRUE(gm->Camera_Find->getComponent<Camera>()->enabled());
    EXPECT_TRUE(gm->bgsound->loop);
    EXPECT_EQ(gm->timeRemaningtext->text, "1:29");
    for (auto* image : gm->totalstartcounting)
        EXPECT_FALSE(image->activeSelf());
}

TEST_F(DrivingFixture, FreeModeUsesItsOwnCarAndTheChosenSkyAndNeverTimesOut) {
    saved::set(keys::FreeMode, 1);
    // The chosen vehicle does not decide the car in free mode, but it still decides whether the
    // siren is shown.
    saved::set(keys::Vehicle, 10);
    saved::set(keys::LocationMode, 2);
    buildScene();
    EXPECT_EQ(car()->name(), "FreeModeCar");
    EXPECT_EQ(gm->Level, nullptr);
    EXPECT_TRUE(gm->SirenBtn->gameObject().activeSelf()) << "the siren follows the chosen vehicle";
    EXPECT_TRUE(gm->policesiren->gameObject().activeSelf());
    EXPECT_EQ(RenderSystem::in(engine)->skyMaterial(), gm->GameSkybox[2]) << "the location chosen last";
    // Longer than the configured 45 s and than every level time of the fixture, so a clock that
    // counted here would have ended the run.
    run(200.0f);
    EXPECT_EQ(gm->timeRemaningtext->text, " 0:00");
    EXPECT_FALSE(gm->istart);
    EXPECT_FALSE(saved::has("GameOver"));
}

// A player who never chose a location gets one drawn at random, each of them in turn.
TEST_F(DrivingFixture, FreeModeWithNoLocationChosenDrawsTheSky) {
    std::set<long> seen;
    // Stops as soon as all four skies have turned up. If they are equally likely, 40 draws miss
    // one of them with a chance of about 4 in 100,000.
    for (int run = 0; run < 40 && seen.size() < 4; ++run) {
        // Cleared before each build so that no stored location, from an earlier round or
        // elsewhere, takes the place of the draw.
        saved::remove(keys::LocationMode.name);
        saved::set(keys::FreeMode, 1);
        buildScene();
        const MaterialPtr& sky = RenderSystem::in(engine)->skyMaterial();
        // Compares the material pointers, so the position found is the index of the very sky the
        // manager picked.
        const auto drawn = std::find(gm->GameSkybox.begin(), gm->GameSkybox.end(), sky);
        ASSERT_NE(drawn, gm->GameSkybox.end());
        seen.insert(long(drawn - gm->GameSkybox.begin()));
    }
    EXPECT_EQ(seen.size(), 4u);
}

// buildScene hides both siren objects, so with another vehicle they have to stay hidden; the
// free-mode test covers vehicle 10, which shows them.
TEST_F(DrivingFixture, OnlyVehicleTenShowsTheSiren) {
    saved::set(keys::Level, 1);
    saved::set(keys::Vehicle, 3);
    buildScene();
    EXPECT_FALSE(gm->SirenBtn->gameObject().activeSelf());
    EXPECT_FALSE(gm->policesiren->gameObject().activeSelf());
}

TEST(TimerText, MinutesAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut off, not rounded: 59.99 stays "0:59", and 125.4 is two minutes and 5.4 s,
    // shown as "2:05". A value just below zero shows "0:00" without a sign.
    for (const Case& c : {Case{125.4f, "2:05"}, Case{59.99f, "0:59"}, Case{0.4f, "0:00"},
                          Case{600.0f, "10:00"}, Case{-0.02f, "0:00"}})
        EXPECT_EQ(GamePlayManager::formatTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(DrivingFixture, TimeUpEndsTheRunAndHandsOverItsResult) {
    saved::set(keys::Level, 1);
    levelTimes = {10};
    buildScene();
    saved::set(keys::Earning, 650); // the last run's result is overwritten
    // Allows 7 s for level 1's longer countdown, then the level's 10 s, and a little more so that
    // the end has been handled.
    run(7.0f + 10.0f + 0.2f);
    EXPECT_TRUE(gm->gameover);
    EXPECT_EQ(saved::get(keys::GameOver), "TimeUp");
    EXPECT_EQ(saved::get(keys::Earning), 0);
    EXPECT_EQ(saved::get(keys::Time), 0);
    // Time running out stores no score at all, unlike a completed level, which stores 100.
    EXPECT_FALSE(saved::has("Score"));
    EXPECT_TRUE(gm->gamestatuscanvas->activeSelf());
    EXPECT_FALSE(gm->kinetcanvas->activeSelf());
    EXPECT_FALSE(car()->activeSelf());
    EXPECT_FALSE(gm->Level->activeSelf());
    EXPECT_FALSE(gm->bgsound->enabled());
}

TEST_F(DrivingFixture, AFinishOrCrashThatBeganFirstIsNotOvertakenByTimeUp) {
    struct Case {
        bool finish;
        const char* gameOver;
        int earning;
    };
    for (const Case& c : {Case{true, "LevelComplete", 650}, Case{false, "Crash", 0}}) {
        saved::set(keys::Level, 2);
        // The run uses level 2, so the second entry counts: 10 s, of which 8 are driven before the
        // ending begins.
        levelTimes = {60, 10};
        buildScene();
        run(5.0f + 8.0f); // the plain countdown takes 5 s: 2 s left
        ASSERT_TRUE(gm->istart);
        ASSERT_NEAR(gm->mytime, 2.0f, 0.15f);
        gm->BeginRunEnding(); // the finish or fail sequence starts
        // Three seconds with only two left on the clock: time runs out during the ending, and the
        // result still has to come from the call that follows.
        run(3.0f);
        if (c.finish)
            gm->LevelComplete();
        else
            gm->LevelFailed();
        // Gives a late time-up the chance to overwrite the stored result before it is checked.
        run(2.0f);
        EXPECT_EQ(saved::get(keys::GameOver), c.gameOver);
        EXPECT_EQ(saved::get(keys::Earning), c.earning);
        EXPECT_EQ(saved::get(keys::Time), 0) << "never negative";
        engine.destroy(&gm->gameObject());
        engine.runFrame(0.0f);
    }
}

TEST_F(DrivingFixture, CompletionTakesTheTimeLeftThreeSecondsAfterTheFinish) {
    saved::set(keys::Level, 2);
    levelTimes = {60, 60};
    buildScene();
    run(5.5f + 60.0f - 45.7f); // 45.7 s left
    gm->BeginRunEnding();
    // The clock keeps running through the ending, so the stored time is what is left when
    // LevelComplete is called, 42, and not the 45 at the finish.
    run(3.0f);
    gm->LevelComplete();
    EXPECT_EQ(saved::get(keys::Time), 42);
    EXPECT_EQ(saved::get(keys::Score), 100);
    gm->TimeOver();
    EXPECT_EQ(saved::get(keys::GameOver), "LevelComplete") << "a run ends once";
}
