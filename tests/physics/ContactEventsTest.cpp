/*
 * Checks which contact callbacks components get from physics, and at which step: trigger enter,
 * stay and exit, and collisions. The tests build a small scene in a PhysicsTestWorld, attach
 * ContactLog components before the world advances, run it for some seconds or steps, then compare
 * what the logs recorded. The trigger tests at the start share the TriggerCourse scene, which sets
 * a body moving towards a zone; the later ones build their own scenes, with distances and speeds
 * chosen so that a contact must fall inside or outside the time run.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace skyramp;
using skyramp::test::ContactLog;
using skyramp::test::PhysicsTestWorld;

namespace {

// A gliding body (no gravity) with a child collider, and a trigger box on its way.
struct TriggerCourse : ::testing::Test {
    TriggerCourse() {
        SceneObject& zone = w.engine.createObject("Zone");
        zone.setTag("Finish");
        zone.setPosition(Vec3(0, 0, 10));
        zoneCollider = zone.addComponent<BoxCollider>();
        zoneCollider->setSize(Vec3(4, 4, 2));
        zoneCollider->setTrigger(true);
        zoneLog = zone.addComponent<ContactLog>();

        {
            Engine::ConstructionScope scope(w.engine);
            runner = &w.engine.createObject("Runner");
            runner->setTag("Player");
            body = runner->addComponent<Rigidbody>();
            body->setUseGravity(false);
            // Two logs on the body's own object, which has no collider itself: they show that
            // events of the child hull reach the object with the Rigidbody, and more than one
            // component there.
            runnerLogs[0] = runner->addComponent<ContactLog>();
            runnerLogs[1] = runner->addComponent<ContactLog>();
            SceneObject& hull = runner->createChild("Hull");
            hullCollider = hull.addComponent<BoxCollider>();
            hullLog = hull.addComponent<ContactLog>();
        }
        // The zone spans z 9 to 11. A hull 1 m long reaches it when its centre is at 8.5, after
        // 1.42 s, and leaves it at 11.5, after 1.92 s. The tests depend on this: 1.5 s ends inside
        // the zone and 4 s well beyond it. Changing the speed, size or position means changing
        // those times too.
        body->setVelocity(Vec3(0, 0, 6)); // crosses the 3 m of overlap in half a second
    }
    // Owns the engine that the pointers below lead into. Some tests destroy the runner, and from
    // then on they read just the zone's pointers and the engine.
    PhysicsTestWorld w;
    BoxCollider* zoneCollider;
    ContactLog* zoneLog;
    SceneObject* runner;
    Rigidbody* body;
    BoxCollider* hullCollider;
    ContactLog* runnerLogs[2];
    ContactLog* hullLog;
};

} // namespace

TEST_F(TriggerCourse, EnterStayExitReachEveryComponentOnBothSidesInOrder) {
    w.seconds(4.0f);
    for (ContactLog* log : {zoneLog, runnerLogs[0], runnerLogs[1], hullLog}) {
        EXPECT_EQ(log->sequence(), "enter stay exit") << log->gameObject().name();
        // Stops the test before front() and back() could be called on an empty list; three entries
        // are the least that hold an enter, a stay and an exit.
        ASSERT_GE(log->entries.size(), 3u);
        // One stay per step between the enter step and the exit step.
        const int64_t enterStep = log->entries.front().step;
        const int64_t exitStep = log->entries.back().step;
        // The sequence shows a run of stays as one word, so their number is checked apart. With
        // the enter at step 10 and the exit at step 14, the stays belong to steps 11, 12 and 13:
        // 14 - 10 - 1 = 3. The loop below then proves that no step was skipped or reported twice.
        EXPECT_EQ(log->count("stay"), size_t(exitStep - enterStep - 1));
        for (size_t i = 1; i + 1 < log->entries.size(); ++i)
            EXPECT_EQ(log->entries[i].step, enterStep + int64_t(i));
    }
    EXPECT_EQ(zoneLog->entries.front().other, "Hull") << "the trigger learns the entering collider";
    EXPECT_EQ(runnerLogs[0]->entries.front().other, "Zone");
}

TEST_F(TriggerCourse, DisabledComponentsAreNotCalled) {
    runnerLogs[1]->setEnabled(false);
    w.seconds(4.0f);
    EXPECT_TRUE(runnerLogs[1]->entries.empty());
    EXPECT_EQ(runnerLogs[0]->sequence(), "enter stay exit");
}

// One way for an overlap to end without the bodies moving apart. The action is a plain function
// pointer, so the lambdas given for it can't capture and get the fixture as their argument.
struct Ending {
    const char* name;
    void (*end)(TriggerCourse&);
};

class OverlapEnds : public TriggerCourse, public ::testing::WithParamInterface<Ending> {};

TEST_P(OverlapEnds, WithAnExitWhenAColliderGoesAway) {
    w.seconds(1.5f); // inside the zone
    ASSERT_EQ(zoneLog->sequence(), "enter stay");
    // Stopped with its centre at about z 9, the hull would stay in the zone for good, so the exit
    // can come from nothing but the ending applied next.
    body->setVelocity(Vec3(0.0f));
    GetParam().end(*this);
    w.steps(2);
    EXPECT_EQ(zoneLog->sequence(), "enter stay exit");
    EXPECT_EQ(zoneLog->count("exit"), 1u);
    const size_t seen = zoneLog->entries.size();
    w.steps(5);
    EXPECT_EQ(zoneLog->entries.size(), seen) << "nothing more once it has ended";
}

// The last argument names each case after its Ending; gtest needs these names to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ways, OverlapEnds,
    ::testing::Values(Ending{"ColliderDisabled", [](TriggerCourse& t) { t.hullCollider->setEnabled(false); }},
                      Ending{"ObjectHidden", [](TriggerCourse& t) { t.runner->hide(); }},
                      Ending{"ObjectDestroyed", [](TriggerCourse& t) { t.w.engine.destroy(t.runner); }},
                      Ending{"TriggerDisabled", [](TriggerCourse& t) { t.zoneCollider->setEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// A rule that removes what it touches and changes the game's pace, as prop rules do.
struct Smasher : Component {
    // Runs while the contact is being reported, and removes both sides of it: first the other
    // object, then its own. Destroying its own object comes last, after everything that needs this
    // component.
    void onTriggerEnter(Collider& other) override {
        other.gameObject().hide();
        engine().time().setTimeScale(0.35f);
        engine().destroy(&gameObject());
    }
};
} // namespace

TEST_F(TriggerCourse, HandlersMayHideDestroyAndChangeTimeScale) {
    runner->addComponent<Smasher>();
    w.seconds(4.0f);
    EXPECT_EQ(w.engine.time().timeScale(), 0.35f);
    EXPECT_FALSE(zoneCollider->gameObject().activeSelf());
    EXPECT_EQ(zoneLog->sequence(), "enter") << "hidden at once; no exit to a hidden object";
    // Looked up by name, because the runner pointer must not be followed once the object is
    // destroyed.
    EXPECT_EQ(w.engine.find("Runner"), nullptr);
}

TEST(CollisionEvents, ReportTheOtherColliderOnceWhenTheyStartTouching) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    SceneObject& crate = w.box("Crate", Vec3(0, 3, 0));
    auto* crateLog = crate.addComponent<ContactLog>();
    auto* groundLog = w.engine.find("Ground")->addComponent<ContactLog>();
    w.seconds(3.0f);

    ASSERT_EQ(crateLog->count("collision"), 1u) << "resting on the ground is one touch";
    EXPECT_EQ(crateLog->lastCollision.name(), "Ground");
    EXPECT_EQ(crateLog->lastCollision.tag(), "Road");
    EXPECT_EQ(crateLog->lastCollision.rigidbody, nullptr);
    EXPECT_GT(crateLog->lastCollision.normal.y, 0.9f) << "pointing from the ground to the crate";
    // The limit leaves ample room: at 9.81 m/s², a fall of 1.3 m already gives 5 m/s, and the
    // crate starts 3 m up. The sign is negative as seen from the crate, the one moving down.
    EXPECT_LT(crateLog->lastCollision.relativeVelocity.y, -5.0f) << "it was falling onto the ground";

    // Both sides get their own record: the crate was told of no rigidbody, as the ground has none,
    // while the ground is given the crate's.
    ASSERT_EQ(groundLog->count("collision"), 1u);
    EXPECT_EQ(groundLog->lastCollision.rigidbody, crate.getComponent<Rigidbody>());
    EXPECT_EQ(groundLog->lastCollision.compareTag("Untagged"), true);
}

TEST(CollisionEvents, KinematicBodiesDoNotCollideWithStaticOnesButStillFireTriggers) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    SceneObject& crate = w.box("Crate", Vec3(0, 0.4f, 0));
    crate.getComponent<Rigidbody>()->freeze();
    auto* crateLog = crate.addComponent<ContactLog>();
    SceneObject& zone = w.engine.createObject("Zone");
    auto* zoneBox = zone.addComponent<BoxCollider>();
    zoneBox->setTrigger(true);
    // The zone is left at the origin, where the crate already overlaps it, so the enter comes
    // without any movement and the further steps give the stay.
    w.steps(3);
    EXPECT_EQ(crateLog->count("collision"), 0u);
    EXPECT_EQ(crateLog->sequence(), "enter stay");
}

// A body that leaves static colliders alone sits in the ground untouched while nothing else is
// near (a trigger still sees it); once a moving body comes near, it meets the ground again.
TEST(CollisionEvents, ABodyLeavingStaticCollidersAloneMeetsThemOnlyWithAnotherBodyNear) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    SceneObject& man = w.box("Man", Vec3(0, 0.3f, 0));
    auto* body = man.getComponent<Rigidbody>();
    // Without gravity, only a push from the ground could change the height, which makes the
    // unchanged 0.3 m below a real check.
    body->setUseGravity(false);
    body->setCollidesWithStatic(false);
    auto* manLog = man.addComponent<ContactLog>();
    auto collidedWith = [&](const std::string& other) {
        for (auto& e : manLog->entries)
            if (e.what == "collision" && e.other == other)
                return true;
        return false;
    };
    SceneObject& zone = w.engine.createObject("Zone");
    zone.addComponent<BoxCollider>()->setTrigger(true);
    w.steps(5);
    EXPECT_FALSE(collidedWith("Ground"));
    EXPECT_EQ(manLog->count("enter"), 1u) << "the trigger sees it";
    EXPECT_FLOAT_EQ(man.position().y, 0.3f) << "not pushed out of the ground";
    EXPECT_EQ(w.physics.figures().touchingManifolds, 1) << "the trigger's only";

    // At 10 m/s the crate covers the 3 m to the man in 0.3 s, so the half second run is enough for
    // them to meet. Its height of 0.8 m lets it strike the man while staying clear of the ground.
    SceneObject& crate = w.box("Crate", Vec3(-3, 0.8f, 0));
    crate.getComponent<Rigidbody>()->setUseGravity(false);
    crate.getComponent<Rigidbody>()->setVelocity(Vec3(10, 0, 0));
    w.seconds(0.5f);
    EXPECT_TRUE(collidedWith("Crate"));
    EXPECT_TRUE(collidedWith("Ground")) << "with the crate near, it rests on the ground again";
}

TEST(TriggerVolumes, MovedByCodeAreFollowedBeforeTheNextStep) {
    PhysicsTestWorld w;
    SceneObject& crate = w.box("Crate", Vec3(0, 5, 0));
    crate.getComponent<Rigidbody>()->setUseGravity(false);
    auto* crateLog = crate.addComponent<ContactLog>();
    SceneObject& zone = w.engine.createObject("Zone");
    zone.setPosition(Vec3(50, 5, 0));
    zone.addComponent<BoxCollider>()->setTrigger(true);
    w.steps(3);
    EXPECT_TRUE(crateLog->entries.empty());

    zone.setPosition(Vec3(0.5f, 5, 0));
    // A single step, so a trigger that followed its object one step late would leave the log empty
    // here. The next move again gets one step, which is why no stay appears between enter and
    // exit.
    w.steps(1);
    EXPECT_EQ(crateLog->sequence(), "enter");
    zone.setLocalScale(Vec3(0.1f)); // shrunk away from the crate
    zone.setPosition(Vec3(2, 5, 0));
    w.steps(1);
    EXPECT_EQ(crateLog->sequence(), "enter exit");
}

TEST(TriggerVolumes, ATriggerCarriedByABodyMeetsStaticColliders) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    SceneObject& probe = w.engine.createObject("Probe");
    SceneObject& sensor = probe.createChild("Sensor");
    {
        Engine::ConstructionScope scope(w.engine);
        probe.setPosition(Vec3(0, 3, 0));
        probe.addComponent<Rigidbody>()->setUseGravity(false);
        probe.addComponent<BoxCollider>()->setSize(Vec3(0.5f));
        // The sensor's centre is at 3 - 2.2 = 0.8 m, and half its height of 1 m puts its lower
        // face at 0.3 m.
        sensor.setLocalPosition(Vec3(0, -2.2f, 0));
        auto* reach = sensor.addComponent<BoxCollider>();
        reach->setSize(Vec3(0.5f, 1.0f, 0.5f));
        reach->setTrigger(true);
    }
    // The log sits on the body's object, not on the sensor, so it also shows that the child
    // trigger's events are passed up to the body.
    auto* probeLog = probe.addComponent<ContactLog>();
    w.steps(2);
    EXPECT_TRUE(probeLog->entries.empty()) << "the sensor hangs 0.3 m above the ground";
    probe.getComponent<Rigidbody>()->setVelocity(Vec3(0, -1, 0));
    // At 1 m/s the sensor touches after 0.3 s, halfway through this run. The probe's own box sinks
    // from 2.75 m to about 2.15 m at its lower face, far from the ground, so a collision would be
    // an error.
    w.seconds(0.6f);
    ASSERT_FALSE(probeLog->entries.empty());
    EXPECT_EQ(probeLog->entries.front().what, "enter");
    EXPECT_EQ(probeLog->entries.front().other, "Ground");
    EXPECT_EQ(probeLog->count("collision"), 0u) << "the body itself has not reached the ground";
}
