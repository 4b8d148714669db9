/*
 * Checks a meeting of the player's car and a pedestrian from both sides: disableRagdoll on the
 * pedestrian and CarColors on the car. Most tests build a Collision with touch() and hand it
 * straight to onCollisionEnter, so one side's reaction is seen without the physics having to
 * produce the contact. The last two drive for real, one with the car aimed at a pedestrian and one
 * with the autopilot playing level 1 to its end. The state they share is the loaded level, its
 * score in `gm` and the car's paint material.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/animation/ObjectAnimator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DriverInput.h"
#include "vehicle/CarColors.h"
#include "vehicle/disableRagdoll.h"

#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

// Level 1 in the real driving scene, the countdown done; its pedestrians stand beside the track.
struct PedestrianFixture : skyramp::testing::DrivingSceneFixture {
    PedestrianFixture() {
        loadLevel(1);
        run(7.5f);
    }
    // Looks only among objects tagged "StickMan". A missing name fails the test, but a reference
    // still has to be returned, so the first pedestrian stands in; with none at all, at(0) throws
    // instead of reading past the end.
    SceneObject& pedestrian(const std::string& name) {
        for (SceneObject* o : engine.findObjectsWithTag("StickMan"))
            if (o->name() == name)
                return *o;
        ADD_FAILURE() << "no pedestrian " << name;
        return *engine.findObjectsWithTag("StickMan").at(0);
    }
    Rigidbody& carBody() { return *car->getComponent<Rigidbody>(); }
    // Fills in just the three fields set here, taken from the object that does the touching, not
    // from the one that receives the call.
    static Collision touch(SceneObject& by) {
        Collision c;
        c.gameObject = &by;
        c.collider = by.getComponent<Collider>();
        c.rigidbody = by.getComponent<Rigidbody>();
        return c;
    }
    // The first body found under playerRoot speaks for the whole ragdoll. It is not the Rigidbody
    // on the pedestrian itself, which is the one that gets thrown.
    static Rigidbody& bone(SceneObject& man) {
        return *man.getComponent<disableRagdoll>()->playerRoot->getComponentInChildren<Rigidbody>();
    }
    static Collider& boneCollider(SceneObject& man) {
        return *man.getComponent<disableRagdoll>()->playerRoot->getComponentInChildren<Collider>();
    }
    CarColors& colors() { return *car->getComponent<CarColors>(); }
};

} // namespace

TEST_F(PedestrianFixture, StandsStillWithTheRagdollOffUntilHit) {
    SceneObject& man = pedestrian("0");
    EXPECT_FALSE(man.getComponent<Rigidbody>()->useGravity());
    EXPECT_FALSE(man.getComponent<Rigidbody>()->collidesWithStatic())
        << "nothing for the road or rails to do";
    // The lowest point of the collider has to be more than 5 mm above the pedestrian's origin, so
    // that the idle animation brings no contact with the road.
    Vec3 low, high;
    PhysicsWorld::of(engine)->colliderBounds(*man.getComponent<Collider>(), low, high);
    EXPECT_GT(low.y, man.position().y + 0.005f) << "swaying, it stays clear of the road: it touches nothing";
    EXPECT_TRUE(bone(man).isKinematic());
    EXPECT_FALSE(boneCollider(man).enabled());
    EXPECT_TRUE(man.getComponent<ObjectAnimator>()->enabled());
    EXPECT_FALSE(man.getComponent<Collider>()->isTrigger()) << "the car hits it, it does not pass through";
}

TEST_F(PedestrianFixture, MovingCarKnocksItOverScoresAndItDisappearsSixSecondsLater) {
    SceneObject& man = pedestrian("0");
    const int before = gm->gamescore;
    // The speed must be set before the call: a car at rest leaves the pedestrian standing, as the
    // next test shows.
    carBody().setVelocity({0.0f, 0.0f, 8.0f});
    man.getComponent<disableRagdoll>()->onCollisionEnter(touch(*car));

    EXPECT_EQ(gm->gamescore, before + 200);
    EXPECT_EQ(gm->scoreText->text, std::to_string(before + 200));
    EXPECT_TRUE(gm->scorecounttext->activeSelf());
    EXPECT_EQ(gm->scorecounttext->getComponentInChildren<UiText>()->text, "+200");
    EXPECT_TRUE(gm->HeroHitSound->isPlaying());
    EXPECT_FALSE(bone(man).isKinematic());
    EXPECT_TRUE(boneCollider(man).enabled());
    EXPECT_FALSE(man.getComponent<ObjectAnimator>()->enabled());
    EXPECT_TRUE(man.getComponent<Rigidbody>()->collidesWithStatic()) << "thrown, it meets the road";
    // Read before another frame runs, so gravity and contacts have not changed it yet. An impulse
    // of 500 gives a speed of 500 / mass, so a mass of 50 would mean 10 m/s, measured along the
    // pedestrian's backward direction.
    const Vec3 thrown = man.getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::dot(thrown, -man.forward()), 500.0f / man.getComponent<Rigidbody>()->mass(), 0.01f)
        << "thrown backwards, away from the way it faces";

    // The two checks, 5.8 s and 6.1 s after the hit, close in on the six-second delay from both
    // sides.
    run(5.8f);
    EXPECT_TRUE(man.activeSelf());
    run(0.3f);
    EXPECT_FALSE(man.activeSelf());
}

TEST_F(PedestrianFixture, CarAtRestOrAnythingButThePlayerLeavesItStanding) {
    SceneObject& man = pedestrian("0");
    const int before = gm->gamescore;
    // Both velocities are cleared, so no movement left from the start of the level can count as a
    // moving car.
    carBody().setVelocity(Vec3(0.0f));
    carBody().setAngularVelocity(Vec3(0.0f));
    man.getComponent<disableRagdoll>()->onCollisionEnter(touch(*car));

    // The crate has the same velocity as the car in the knock-over test, so its speed cannot be
    // why the pedestrian ignores it.
    SceneObject& crate = engine.createObject("Crate");
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 8.0f});
    man.getComponent<disableRagdoll>()->onCollisionEnter(touch(crate));

    EXPECT_EQ(gm->gamescore, before);
    EXPECT_TRUE(bone(man).isKinematic());
    EXPECT_FALSE(boneCollider(man).enabled());
    EXPECT_TRUE(man.getComponent<ObjectAnimator>()->enabled());
    // Longer than the six-second delay, so a disappearance scheduled by either touch would have
    // happened by now.
    run(6.5f);
    EXPECT_TRUE(man.activeSelf());
}

TEST_F(PedestrianFixture, PaintStartsWhiteOnHiddenMarks) {
    EXPECT_EQ(colors().CarColor->color, glm::vec4(1.0f));
    // Stops here on an empty list, as the loop below would then pass without checking a single
    // mark.
    ASSERT_FALSE(colors().paintMarks.empty());
    for (SceneObject* mark : colors().paintMarks)
        EXPECT_FALSE(mark->activeSelf()) << mark->name() << ": no blank blot on an unhit car";
    EXPECT_EQ(colors().CarPaintParticleA->startColor, glm::vec4(1.0f));
    EXPECT_EQ(colors().CarPaintParticleB->startColor, glm::vec4(1.0f));
    EXPECT_FALSE(colors().HitParticle->activeSelf());

    // A second CarColors with a bluish material shows that the component itself turns the paint
    // white when it starts, whatever colour the material had.
    SceneObject& other = engine.createObject("OtherCar");
    auto* fresh = other.addComponent<CarColors>();
    fresh->CarColor = makeMaterial({0.2f, 0.3f, 0.4f, 1.0f});
    run(0.05f);
    EXPECT_EQ(fresh->CarColor->color, glm::vec4(1.0f));
}

TEST_F(PedestrianFixture, HitPaintsTheSplashInThePedestriansColourAndTheSparksGoOutAfterThreeSeconds) {
    // Entries 0 and 1 are read below. The pedestrian's name picks the entry: "1" gives
    // carColors[1] and "0" gives carColors[0].
    ASSERT_GE(colors().carColors.size(), 2u);
    colors().onCollisionEnter(touch(pedestrian("1")));
    EXPECT_EQ(colors().CarColor->color, colors().carColors[1]);
    EXPECT_EQ(colors().CarPaintParticleA->startColor, colors().carColors[1]);
    EXPECT_EQ(colors().CarPaintParticleB->startColor, colors().carColors[1]);
    EXPECT_TRUE(colors().HitParticle->activeSelf());
    for (SceneObject* mark : colors().paintMarks)
        EXPECT_TRUE(mark->activeSelf()) << mark->name();
    // Counted from the first hit, the second comes at 1.0 s, the sparks are still on at 2.8 s and
    // off at 3.2 s. If the second hit restarted the three seconds, they would last until 4.0 s and
    // the final check would fail.
    run(1.0f);
    colors().onCollisionEnter(touch(pedestrian("0")));
    EXPECT_EQ(colors().CarColor->color, colors().carColors[0]);
    run(1.8f);
    EXPECT_TRUE(colors().HitParticle->activeSelf());
    run(0.4f);
    EXPECT_FALSE(colors().HitParticle->activeSelf()) << "the first hit's schedule still hides it";
}

TEST_F(PedestrianFixture, TouchingSomethingElseLeavesThePaint) {
    // Named like a pedestrian on purpose: with the name alone deciding, this would paint the car
    // in carColors[1]. The tag is what rules it out.
    SceneObject& crate = engine.createObject("1");
    crate.setTag("Box");
    crate.addComponent<BoxCollider>();
    colors().onCollisionEnter(touch(crate));
    EXPECT_EQ(colors().CarColor->color, glm::vec4(1.0f));
    EXPECT_FALSE(colors().HitParticle->activeSelf());
    EXPECT_FALSE(colors().paintMarks.front()->activeSelf());
}

TEST_F(PedestrianFixture, DrivingIntoAPedestrianIsAHitOnBothSides) {
    SceneObject& man = pedestrian("0");
    const int before = gm->gamescore;
    // The car starts 5 m short of the pedestrian, facing +Z. At 10 m/s it arrives after about half
    // a second, well within the one-second run.
    car->setPosition(man.position() + Vec3(0.0f, 0.6f, -5.0f));
    car->setEulerAngles(Vec3(0.0f));
    carBody().setVelocity({0.0f, 0.0f, 10.0f});
    carBody().setAngularVelocity(Vec3(0.0f));
    run(1.0f);
    // Exactly 200 more: contacts that go on after the first one must not score again.
    EXPECT_EQ(gm->gamescore, before + 200);
    EXPECT_FALSE(bone(man).isKinematic());
    EXPECT_EQ(colors().CarColor->color, colors().carColors[0]);
}

TEST(PedestrianOnTheTrack, TheAutopilotsRunOnLevelOneKnocksOneOverAndStillFinishes) {
    Engine engine;
    engine.log().echoToStderr(false);
    content::assembleEngine(engine);
    content::registerAll(engine);
    engine.system<VehicleInputSystem>()->autopilot = true;
    saved::set(keys::Level, 1);
    saved::set(keys::Vehicle, 0);
    engine.loadScene("GameplayPanel");
    GamePlayManager* gm = GamePlayManager::instance;
    ASSERT_TRUE(gm && gm->Loader);
    // Collected before the drive, so pedestrians that are knocked over and disappear on the way
    // are still counted at the end.
    std::vector<SceneObject*> pedestrians = engine.findObjectsWithTag("StickMan");
    ASSERT_FALSE(pedestrians.empty());
    // At most 7200 frames, or 120 simulated seconds, so a car that gets stuck ends in a failed
    // check below and not in an endless loop.
    for (int frame = 0; frame < 120 * 60 && !gm->runEnded(); ++frame)
        engine.runFrame(1.0f / 60);
    EXPECT_EQ(saved::get(keys::GameOver), "LevelComplete");
    // A bone that is no longer kinematic marks a pedestrian as hit. Testing activeSelf() instead
    // would miss one that was hit less than six seconds before the finish.
    const auto knocked = std::count_if(pedestrians.begin(), pedestrians.end(), [](SceneObject* man) {
        return !man->getComponent<disableRagdoll>()
                    ->playerRoot->getComponentInChildren<Rigidbody>(true)
                    ->isKinematic();
    });
    EXPECT_GE(knocked, 1);
    // count_if returns a signed number, so the size is cast to keep the comparison between signed
    // types.
    EXPECT_LT(knocked, long(pedestrians.size())) << "the ones standing clear of the line stay up";
    EXPECT_NE(gm->Loader->getComponent<CarColors>()->CarColor->color, glm::vec4(1.0f))
        << "the car took its paint";
}
