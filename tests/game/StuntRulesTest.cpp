/*
 * Drives the car's trigger rules in a real level 1 scene and checks what they leave behind: time
 * scale, grip, score, labels, sounds, the finish sequence, nitro and the steadying in the air.
 * Many of the tests make a tagged volume and hand it straight to a trigger handler, so the outcome
 * does not hang on steering the car into it; the finish, air and grip tests let physics steps run
 * as well. The rules share the manager, the engine clock and the car's Rigidbody, so several tests
 * put a value back, or set it wrong on purpose, before they look at it.
 */
#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/CarRotationSet.h"
#include "vehicle/HandleTyreGrip.h"
#include "vehicle/nos.h"
#include "vehicle/player_Car.h"
#include "vehicle/rotationset.h"

#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

// The real driving scene on level 1, with the countdown done, and volumes made on demand.
struct StuntFixture : skyramp::testing::DrivingSceneFixture {
    // Loading and the 7.5 s countdown happen in the constructor, so a test body, including that of
    // the parameterised fixture derived from this one, begins with the run already under way.
    StuntFixture() {
        loadLevel(1);
        run(7.5f);
    }
    // The default place is 500 below the origin, out of the car's way, so a volume made without a
    // position takes effect through the handler call alone. The tag is also part of the object's
    // name: "Box" gives "TestBox", which the box test looks up later. The engine keeps the object;
    // the reference is only borrowed.
    Collider& volume(const char* tag, Vec3 at = Vec3(0, -500, 0)) {
        SceneObject& o = engine.createObject(std::string("Test") + tag);
        o.setTag(tag);
        o.setPosition(at);
        auto* box = o.addComponent<BoxCollider>();
        box->setTrigger(true);
        box->setSize({4, 4, 4});
        return *box;
    }
    // Two components on the same car both have trigger handlers, so a test picks the rule set by
    // the accessor it calls. Zones and grip go through rules(), props and boxes through stunts().
    player_Car& rules() { return *car->getComponent<player_Car>(); }
    CarRotationSet& stunts() { return *car->getComponent<CarRotationSet>(); }
    AudioSystem& audio() { return *engine.system<AudioSystem>(); }
};

} // namespace

TEST_F(StuntFixture, StuntZonesSlowTheGameUntilTheyAreSwitchedOff) {
    struct Case {
        const char* on;
        float scale;
        const char* off;
    };
    // Both pairs run in the same scene without a reload, so the second starts from normal speed
    // only because the first pair's off zone brought the scale back to 1.
    for (const Case& c : {Case{"stunton", 0.35f, "stuntoff"}, Case{"start_stunt", 0.4f, "End_stunt"}}) {
        Collider& zone = volume(c.on);
        rules().onTriggerEnter(zone);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), c.scale) << c.on;
        EXPECT_TRUE(rules().checker);
        EXPECT_FALSE(gm->Camera_Find->getComponent<FollowCamera>()->followBehaviour);
        rules().onTriggerExit(zone);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), c.scale) << "leaving does not undo it";
        rules().onTriggerEnter(volume(c.off));
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f) << c.off;
        EXPECT_FALSE(rules().checker);
        EXPECT_TRUE(gm->Camera_Find->getComponent<FollowCamera>()->followBehaviour);
    }
}

TEST_F(StuntFixture, GripZonesAndExitsSetTheSlimSteadyingsGrip) {
    // The slim steadying is reached through its static instance. It is a different object type
    // from the CarRotationSet that stunts() returns, and the tyre grip and downforce checked here
    // are its own.
    rotationset& slim = *rotationset::instance;
    rules().onTriggerEnter(volume("qv"));
    EXPECT_TRUE(slim.gripdown);
    EXPECT_FLOAT_EQ(slim.tireGrip, 8000);
    EXPECT_FLOAT_EQ(slim.downforce, 400000);
    // Set by hand so that the check after stuntoff starts from a known state and does not lean on
    // what the qv zone did.
    slim.gripdown = true;
    rules().onTriggerEnter(volume("stuntoff"));
    EXPECT_FLOAT_EQ(slim.tireGrip, 1000);
    EXPECT_FLOAT_EQ(slim.downforce, 55000);
    EXPECT_TRUE(slim.gripdown) << "stuntoff leaves the grip state alone";

    // The circle zone has two separate effects: staying in it lowers the tyre grip to 3000 and
    // freezes the turn about Y, while entering it, further down, sets the speed to 300.
    rules().onTriggerStay(volume("circle"));
    EXPECT_FLOAT_EQ(slim.tireGrip, 3000);
    EXPECT_EQ(car->getComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezeRotationY);
    EXPECT_TRUE(engine.log().contains("circle triggered"));
    rules().onTriggerExit(volume("Star")); // any volume
    EXPECT_FLOAT_EQ(slim.tireGrip, 1000);
    EXPECT_FLOAT_EQ(slim.downforce, 55000);
    EXPECT_EQ(car->getComponent<Rigidbody>()->constraints(), RigidbodyConstraints::None);

    rules().onTriggerEnter(volume("circle"));
    EXPECT_FLOAT_EQ(car->getComponent<CarController>()->currentSpeed, 300.0f);
    rules().changeCameraPosition();
    EXPECT_TRUE(engine.log().contains("value0"));
}

TEST_F(StuntFixture, PropsScoreWithTheirSoundsEffectsAndLabels) {
    struct Case {
        const char* tag;
        int points;
        const char* label; // nullptr: no floating label
        const char* clip;
        bool hidden;
    };
    const Case cases[] = {{"goldscoreprops", 40, "+40", "coin", true},
                          {"whitescoreprops", 80, "+80", "gift", true},
                          {"scoreprops", 100, "+100", "gift", true},
                          {"Star", 50, nullptr, "star", true},
                          {"Football", 0, nullptr, "football", false}};
    // Label and recorded sounds are reset for each prop so that a check sees that prop alone. The
    // score is not reset, hence the difference from `before`: over the five props it grows by 40 +
    // 80 + 100 + 50 + 0 = 270.
    for (const Case& c : cases) {
        int before = gm->gamescore;
        gm->scorecounttext->hide();
        audio().clearPlays();
        Collider& prop = volume(c.tag, car->position() + Vec3(0, 0, 30));
        stunts().onTriggerEnter(prop);
        EXPECT_EQ(gm->gamescore - before, c.points) << c.tag;
        EXPECT_EQ(gm->scoreText->text, std::to_string(gm->gamescore));
        EXPECT_EQ(gm->scorecounttext->activeSelf(), c.label != nullptr) << c.tag;
        if (c.label) {
            EXPECT_EQ(gm->scorecounttext->getComponent<UiText>()->text, c.label);
        }
        EXPECT_EQ(audio().playCount(c.clip), 1u) << c.tag;
        EXPECT_EQ(!prop.gameObject().activeSelf(), c.hidden) << c.tag;
    }
    EXPECT_TRUE(gm->CoinImg->activeSelf()) << "a star shows the coin image";
    gm->scorecounttext->hide();
    stunts().onTriggerEnter(volume("goldscoreprops"));
    run(1.2f);
    EXPECT_FALSE(gm->scorecounttext->activeSelf()) << "the floating label hides itself after its show";
    Collider& ball = volume("Football");
    stunts().onTriggerEnter(ball);
    stunts().onTriggerEnter(ball);
    engine.runFrame(1.0f / 60);
    EXPECT_TRUE(ball.gameObject().activeSelf()) << "the ball stays in play";
    EXPECT_GE(engine.findObjectsWithTag("Untagged").size(), 1u);
    // The sounds were last cleared just before the Football case in the loop, so the three plays
    // are that one and the two calls here; the gold prop in between plays a different clip.
    EXPECT_EQ(audio().playCount("football"), 3u);
}

// Timeline from the first award: the second comes at 0.7 s, the label must still be up at 1.3 s,
// and it must be gone at 1.9 s, which is 1.2 s after the second award. A hide timer left running
// from the first award would fail the middle check.
TEST_F(StuntFixture, EachAwardShowsTheFloatingLabelForItsFullTime) {
    gm->scorecounttext->hide();
    stunts().onTriggerEnter(volume("goldscoreprops"));
    run(0.7f);
    stunts().onTriggerEnter(volume("scoreprops"));
    EXPECT_EQ(gm->scorecounttext->getComponent<UiText>()->text, "+100");
    run(0.6f); // past the first award's hide time
    EXPECT_TRUE(gm->scorecounttext->activeSelf()) << "the second award restarted the show";
    run(0.6f);
    EXPECT_FALSE(gm->scorecounttext->activeSelf());
}

TEST_F(StuntFixture, ABoxBreaksAtTheCarsBoxPositionAndScoresNothing) {
    // The box stands 5 across and 40 along from the car, while the remains are measured against
    // BoxPosition, so the two places are not mixed up.
    Collider& box = volume("Box", car->position() + Vec3(5, 0, 40));
    int before = gm->gamescore;
    stunts().onTriggerEnter(box);
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(engine.find("TestBox"), nullptr) << "removed at the end of the frame";
    SceneObject* broken = engine.find("BrokenBox");
    ASSERT_NE(broken, nullptr);
    EXPECT_LT(glm::distance(broken->position(), stunts().BoxPosition->position()), 1.5f);
    EXPECT_EQ(gm->gamescore, before);
    // With the single frame above, this looks at about 1.92 s after the break, and the next run at
    // about 2.12 s, one on each side of the 2 s life.
    run(1.9f);
    EXPECT_NE(engine.find("BrokenBox"), nullptr);
    run(0.2f);
    EXPECT_EQ(engine.find("BrokenBox"), nullptr) << "the remains remove themselves after 2 s";
}

TEST_F(StuntFixture, FinishShowsLevelCompleteAfterOneSecondAndResultsAfterThreeWaitingWhilePaused) {
    // Placed on the car itself, so the overlap is found by the physics step and the whole path
    // from collision to handler is tested, not just the handler.
    SceneObject& finish = volume("Finish", car->position()).gameObject();
    run(0.2f); // the physics step finds the car inside
    EXPECT_EQ(engine.log().count("win ++++++++++"), 1u);
    EXPECT_FALSE(finish.getComponent<BoxCollider>()->enabled()) << "the finish fires once";
    EXPECT_FALSE(gm->controlpanel->activeInHierarchy());
    EXPECT_TRUE(car->getComponent<CarController>()->handbrake == 1.0f);

    engine.time().setTimeScale(0.0f); // paused: nothing moves on
    // Five seconds of frames are far more than the one-second wait, so the status staying hidden
    // shows that the wait counts scaled game time and not frames or real time.
    run(5.0f);
    EXPECT_FALSE(gm->status->activeSelf());
    engine.time().setTimeScale(1.0f);
    // Game time since the finish is now about 0.2 + 0.9 = 1.1 s, just past the first mark; the 2 s
    // run below makes it 3.1 s, just past the second.
    run(0.9f);
    EXPECT_TRUE(gm->status->activeSelf());
    EXPECT_EQ(gm->StatusText->text, "LEVEL COMPLETE");
    EXPECT_FALSE(gm->gamestatuscanvas->activeSelf());
    run(2.0f);
    EXPECT_TRUE(gm->gamestatuscanvas->activeSelf());
    EXPECT_EQ(saved::get(keys::GameOver), "LevelComplete");
    EXPECT_EQ(saved::get(keys::Earning), 650);
    EXPECT_GT(saved::get(keys::Time), 0);
}

TEST_F(StuntFixture, AtTheFinishTheTyreGripsSkidStandsOverTheFinishRulesWhateverTheOrder) {
    // The finish sequence, the finish rule and (in a grip zone) the tyre grip all skid the car
    // in the same physics step; the finish rule's cut gas and angular drag 5 stand unless the
    // tyre grip holds the car, whose skid (gas on, angular drag 6) then has the last word.
    struct Case {
        bool gripOn;
        bool reversed; // the three rules called by hand, last added first, instead of the step
        bool cutGas;
        float angularDrag;
    };
    // Read in pairs: the last two columns change with gripOn and stay the same when `reversed`
    // changes, which is the order independence under test.
    const Case cases[] = {{false, false, true, 5.0f},
                          {false, true, true, 5.0f},
                          {true, false, false, 6.0f},
                          {true, true, false, 6.0f}};
    auto& controller = *car->getComponent<CarController>();
    auto& body = *car->getComponent<Rigidbody>();
    auto& grip = *car->getComponent<HandleTyreGrip>();
    for (const Case& c : cases) {
        // The calls by hand further down reach the grip's handler even when the component is
        // disabled, so the enabled flag itself has to decide the outcome there.
        grip.setEnabled(c.gripOn);
        // Starts from the opposite of the expected value, and the two lines below from values that
        // are not expected either, so a rule that writes nothing cannot pass by luck.
        controller.cutGas = !c.cutGas;
        controller.counterSteering = 0.3f;
        body.setAngularDrag(0.05f);
        Collider& finish = volume("Finish", car->position());
        if (c.reversed) {
            grip.onTriggerEnter(finish);
            rules().onTriggerEnter(finish);
            stunts().onTriggerEnter(finish);
        } else {
            run(0.2f); // the physics step finds the car inside and calls all three
        }
        ASSERT_FALSE(finish.enabled()) << "the finish rule acted";
        EXPECT_EQ(controller.cutGas, c.cutGas) << c.gripOn << c.reversed;
        if (c.reversed) { // after a frame the air steadying has set its own angular drag
            EXPECT_FLOAT_EQ(body.angularDrag(), c.angularDrag) << c.gripOn;
        }
        EXPECT_FLOAT_EQ(body.drag(), 2.5f);
        EXPECT_FLOAT_EQ(controller.counterSteering, 0.0f) << "the finish rule's counter-steering";
        EXPECT_FLOAT_EQ(controller.handbrake, 1.0f);
        EXPECT_TRUE(gm->runEnding()) << "the finish sequence began";
    }
}

TEST_F(StuntFixture, NitroPushesOncePerPressAndEasesTheCameraBack) {
    FollowCamera& cam = *gm->My_Kinet_Camera;
    cam.distance = 6.0f;
    auto* body = car->getComponent<Rigidbody>();
    // Standing still first means the speed measured after the press comes from the push.
    body->setVelocity(Vec3(0));
    nos::inst->NitroDownFun();
    EXPECT_TRUE(stunts().NosBurner->activeSelf());
    EXPECT_TRUE(gm->cameranitroeffect->activeSelf());
    EXPECT_FLOAT_EQ(car->getComponent<CarController>()->throttle, 1.0f);
    run(0.05f);
    EXPECT_GT(glm::length(body->velocity()), 0.5f) << "the push acts in the next physics step";
    run(0.95f);
    EXPECT_NEAR(cam.distance, 8.0f, 0.05f);
    nos::inst->NitroUpFun();
    EXPECT_FALSE(stunts().NosBurner->activeSelf());
    // Half a second after release the camera has come back from about 8 to about 7, halfway to the
    // 6 it started from, so it eases back and does not snap.
    run(0.5f);
    EXPECT_NEAR(cam.distance, 7.0f, 0.05f);
}

struct AirCase {
    float timeScale;
    int releaseStep; // the airborne physics step in which the rotation locks are released; 0: never
};

// WithParamInterface and not TestWithParam, because StuntFixture already brings in ::testing::Test
// and a second copy of that base would be ambiguous.
class AirSteadyingAtTimeScale : public StuntFixture, public ::testing::WithParamInterface<AirCase> {};

TEST_P(AirSteadyingAtTimeScale, LocksAndReleasesAsTheCountersSay) {
    const AirCase c = GetParam();
    CarRotationSet& s = stunts();
    auto* body = car->getComponent<Rigidbody>();
    car->setPosition(car->position() + Vec3(0, 60, 0)); // high above the deck: airborne for a while
    // One physics step so the wheels know they left the ground, before any airborne step.
    PhysicsWorld& world = *engine.system<PhysicsWorld>();
    world.physicsStep(engine, engine.time().fixedDeltaTime());
    engine.time().setTimeScale(c.timeScale);
    int released = 0;
    // Eight steps are the window of the test: a release step of 0 means the locks held through all
    // eight.
    for (int step = 1; step <= 8; ++step) {
        const int64_t before = world.stepCount();
        // The frame is stretched so that its scaled length is one fixed step. At scale 0.25 the
        // frame lasts four fixed steps of real time, and 4 x 0.25 = 1. The assertion below guards
        // this, since the loop counter stands for the physics step number.
        engine.runFrame(engine.time().fixedDeltaTime() / c.timeScale); // one physics step a frame
        ASSERT_EQ(world.stepCount(), before + 1);
        EXPECT_FALSE(s.grounded());
        EXPECT_FALSE(s.gripdown);
        // Only the first release is recorded; a lock set again later would not change the answer.
        if (released == 0 && body->constraints() == RigidbodyConstraints::None)
            released = step;
    }
    EXPECT_EQ(released, c.releaseStep);
    EXPECT_FLOAT_EQ(body->angularDrag(), 2.5f);
}

// The scales 0.35 and 0.4 are the ones the stunton and start_stunt zones set, where the locks are
// expected to hold; 1 is normal speed.
INSTANTIATE_TEST_SUITE_P(Scales, AirSteadyingAtTimeScale,
                         ::testing::Values(AirCase{1.0f, 1}, AirCase{0.25f, 4}, AirCase{0.35f, 0},
                                           AirCase{0.4f, 0}),
                         [](const ::testing::TestParamInfo<AirCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // scale is written as a whole percentage: 0.25 becomes
                             // TimeScale25Percent. Adding 0.5 makes the cast round to the nearest
                             // number.
                             return "TimeScale" + std::to_string(int(info.param.timeScale * 100 + 0.5f)) +
                                    "Percent";
                         });

TEST_F(StuntFixture, GripSwitchesOnInTheSecondGroundedStep) {
    CarRotationSet& s = stunts();
    run(1.0f); // settled on the deck
    ASSERT_TRUE(s.grounded());
    // The car has been on the deck for a second, so the timer and the grip state are put back by
    // hand to make the next step count as the first. Each frame below is exactly one fixed step
    // long.
    s.timer = 0.0f;
    s.gripdown = false;
    const float step = engine.time().fixedDeltaTime();
    engine.runFrame(step);
    EXPECT_FALSE(s.gripdown);
    engine.runFrame(step);
    EXPECT_TRUE(s.gripdown);
}
