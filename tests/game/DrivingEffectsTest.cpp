/*
 * Checks when driving effects appear and when they must stay away: nitro flames, tyre marks, dust,
 * speed lines and sparks. It reads live particles, mark quads and the renderer's effect strength,
 * not pixels. The scene tests call load() first, since it fills the pointers the helpers use, then
 * write the car's controls and step the engine frame by frame. Where a real drive would be slow or
 * inexact, the speed or the collision is handed straight to the component. The mark capacity test
 * needs no scene and builds its strips in an engine of its own.
 */
#include <gtest/gtest.h>

#include "DrivingSceneFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/GroundMarks.h"
#include "platform/render/LiveList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/WheelCollider.h"
#include "vehicle/CarRotationSet.h"
#include "vehicle/DustySurface.h"
#include "vehicle/ImpactSparks.h"
#include "vehicle/SkidMarks.h"
#include "vehicle/SpeedLines.h"
#include "vehicle/TyreDust.h"
#include "vehicle/nos.h"

namespace skyramp {
namespace {

// The real driving scene on level 1 with the countdown done.
struct DrivingEffectsTest : testing::DrivingSceneFixture {
    // Null until load() has run; speedUpTo() and slide() use it without a check.
    CarController* controller = nullptr;

    // The vehicle is saved before the level loads because the scene reads the key while it is
    // being built.
    void load(int vehicle = 0) {
        saved::set(keys::Vehicle, vehicle);
        ASSERT_NE(loadLevel(1), nullptr);
        ASSERT_NE(car, nullptr);
        controller = car->getComponent<CarController>();
        ASSERT_NE(controller, nullptr);
        run(7.5f); // the cinematic countdown
    }
    // Particles of the nitro flames that are alive and drawn (listed for the renderer).
    size_t flameParticles() const {
        // Each listed system is traced up through its parents, so flames nested at any depth under
        // the burner count. The burner can occur only once in a chain of parents, so no system is
        // added twice.
        size_t n = 0;
        SceneObject* burner = car->getComponent<CarRotationSet>()->NosBurner;
        for (ParticleSystem* p : LiveList<ParticleSystem>::items())
            for (SceneObject* o = &p->gameObject(); o; o = o->parent())
                if (o == burner)
                    n += p->aliveCount();
        return n;
    }
    GroundMarks& marks() { return *car->getComponent<SkidMarks>()->marks; }
    // `seconds` is a limit, not a duration: 12 s allows up to 720 frames, and the loop ends early
    // once `kmh` is reached. Nothing reports a timeout, so callers check currentSpeed afterwards.
    // The hand brake is left as it was.
    void speedUpTo(float kmh, float seconds) {
        for (int i = 0; i < int(seconds * 60) && controller->currentSpeed < kmh; ++i) {
            controller->throttle = 1.0f;
            controller->steering = 0.0f;
            run(1.0f / 60);
        }
    }
    // Drives for `seconds` with the given hand brake and steering, gas off.
    void slide(float seconds, float handbrake, float steering) {
        // The frame count is truncated: 0.8 s gives 48 frames, and 1/60 s gives exactly one, which
        // lets a caller look at the car after every step.
        for (int i = 0; i < int(seconds * 60); ++i) {
            controller->throttle = 0.0f;
            controller->handbrake = handbrake;
            controller->steering = steering;
            run(1.0f / 60);
        }
    }
    float speedLines() { return RenderSystem::in(engine)->effects().speedLines; }
};

TEST_F(DrivingEffectsTest, NitroFlamesBurnOnlyWhileTheBoostIsOn) {
    load();
    run(0.5f);
    EXPECT_EQ(flameParticles(), 0u) << "no boost yet";
    // The second press shows that the flames can be lit again after a release.
    for (int press = 0; press < 2; ++press) {
        nos::inst->NitroDownFun();
        run(0.3f);
        EXPECT_GT(flameParticles(), 10u) << "boosting, press " << press;
        nos::inst->NitroUpFun();
        // No frame has run since the release, so NitroUpFun() itself has to take the flames away
        // at once.
        EXPECT_EQ(flameParticles(), 0u) << "released, press " << press;
        run(0.3f);
        EXPECT_EQ(flameParticles(), 0u) << "still off, press " << press;
    }
}

TEST_F(DrivingEffectsTest, SlidingAndTheHandBrakeLayTyreMarksAndDrivingStraightDoesNot) {
    load();
    // Aiming for 70 but requiring only 60 leaves room for a car that runs out of time just short
    // of the target.
    speedUpTo(70.0f, 12.0f);
    ASSERT_GE(controller->currentSpeed, 60.0f);
    EXPECT_EQ(marks().count(), 0u) << "driving straight on gripping tyres";
    slide(0.8f, 1.0f, 0.0f);
    const size_t braked = marks().count();
    EXPECT_GT(braked, 4u) << "the hand brake locks the rear wheels";
    slide(0.8f, 0.0f, 0.8f);
    EXPECT_GE(marks().count(), braked);
    // The marks lie on the road under the car's path, and fade out in time.
    for (const GroundMarks::Quad& q : marks().quads())
        EXPECT_GT(marks().opacityOf(q), 0.0f);
    // Hold plus fade is the whole life of a mark; the extra half second covers those laid at the
    // very end of the slide.
    run(marks().holdSeconds + marks().fadeSeconds + 0.5f);
    EXPECT_EQ(marks().count(), 0u) << "faded out";
}

TEST_F(DrivingEffectsTest, AVehicleWithSilencedTyresLeavesNoMarks) {
    load(2); // its tyres never squeal: it carries a SkidOff
    speedUpTo(70.0f, 12.0f);
    ASSERT_GE(controller->currentSpeed, 60.0f);
    float mostSlip = 0.0f;
    // Sliding one frame at a time lets the peak skid of any wheel be caught. Without that peak, a
    // car that never slid would also leave zero marks and pass.
    for (int i = 0; i < 60; ++i) {
        slide(1.0f / 60, 1.0f, 0.6f);
        for (WheelCollider* w : controller->wheels())
            mostSlip = std::max(mostSlip, w->skid());
    }
    EXPECT_GT(mostSlip, 0.3f) << "the car did slide";
    EXPECT_EQ(marks().count(), 0u);
}

TEST_F(DrivingEffectsTest, WheelsThrowDustOnLooseGroundAndOnAHardLanding) {
    load();
    ParticleSystem& dust = *car->getComponent<TyreDust>()->dust;
    speedUpTo(60.0f, 10.0f);
    ASSERT_GE(controller->currentSpeed, 50.0f);
    EXPECT_EQ(dust.aliveCount(), 0u) << "the road is hard ground";
    // The same road, made loose (as the open map's sand is).
    WheelHit hit;
    ASSERT_TRUE(controller->wheels()[0]->getGroundHit(hit));
    ASSERT_NE(hit.collider, nullptr);
    // The component goes on the object that owns the collider under the first wheel, so the
    // surface the car is already driving on changes its kind.
    auto* loose = hit.collider->gameObject().addComponent<DustySurface>();
    // The target is far above the current speed, so this simply holds the throttle down for 30
    // frames.
    speedUpTo(200.0f, 0.5f);
    EXPECT_GT(dust.aliveCount(), 5u);
    EXPECT_EQ(dust.particles().back().color, loose->color);
    loose->setEnabled(false); // hard again
    run(2.0f);                // the trail settles
    EXPECT_EQ(dust.aliveCount(), 0u);

    // Dropped from a height: a puff from the wheels on touching down, in road dust.
    dust.clear();
    car->setPosition(car->position() + Vec3(0.0f, 6.0f, 0.0f));
    // With the velocity cleared the car falls from rest, so the dust comes from the landing and
    // not from driving on.
    controller->body()->setVelocity(Vec3(0.0f));
    size_t landed = 0;
    // Stops at the first frame with any dust, so `landed` is the size of the opening burst and not
    // a total built up over several frames.
    for (int i = 0; i < 120 && landed == 0; ++i) {
        run(1.0f / 60);
        landed = dust.aliveCount();
    }
    EXPECT_GE(landed, 12u);
}

TEST(GroundMarks, TheStripsStayWithinTheirCapacityOldestGoingFirst) {
    Engine engine;
    GroundMarks* marks = nullptr;
    {
        Engine::ConstructionScope scope(engine);
        marks = engine.createObject("Marks").addComponent<GroundMarks>();
        marks->capacity = 50;
    }
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Four wheels advance 0.5 a step for 400 steps, offering far more than 50 quads. The bound is
    // checked after every step, so a brief overshoot would show too.
    for (int i = 0; i < 400; ++i) {
        for (size_t wheel = 0; wheel < 4; ++wheel)
            marks->extend(wheel, {float(wheel) * 1.5f, 0.0f, float(i) * 0.5f}, up, 0.25f, 1.0f);
        EXPECT_LE(marks->count(), 50u);
    }
    EXPECT_EQ(marks->count(), 50u);
    // The last row lies at z = 199.5. Fifty quads shared by four wheels are about 12 each, or some
    // 6 units of road, well inside the 20 allowed.
    const float newestZ = 399 * 0.5f;
    for (const GroundMarks::Quad& q : marks->quads())
        EXPECT_GT(q.corners[2].z, newestZ - 20.0f) << "only the newest strips are kept";
    // A lifted wheel starts a new strip: no quad bridges the gap.
    marks->lift(0);
    // The first point after the lift only starts a strip and the second closes a quad from 300 to
    // 300.5. A bridging quad would start back at 199.5 and fail the check on corner 0.
    marks->extend(0, {0.0f, 0.0f, 300.0f}, up, 0.25f, 1.0f);
    marks->extend(0, {0.0f, 0.0f, 300.5f}, up, 0.25f, 1.0f);
    const GroundMarks::Quad& last = marks->quads().back();
    EXPECT_GT(last.corners[0].z, 299.0f);
}

TEST_F(DrivingEffectsTest, SpeedLinesShowOnlyAboveTheThresholdAndNeverWhilePaused) {
    load();
    SpeedLines* lines = gm->Camera_Find->getComponent<SpeedLines>();
    ASSERT_NE(lines, nullptr);
    struct Case {
        float kmh;
        bool nitro, shown;
    };
    // The speed 5 below the threshold appears twice, so nitro alone makes the difference between
    // hidden and shown.
    for (const Case& c :
         {Case{40, false, false}, Case{SpeedLines::kFromKmh - 5, false, false},
          Case{SpeedLines::kFullKmh, false, true}, Case{SpeedLines::kFromKmh - 5, true, true}}) {
        if (c.nitro)
            nos::inst->NitroDownFun();
        for (int i = 0; i < 30; ++i) { // the lines ease in over a few frames
            // Written again on every pass, because the frame run below may work the speed out
            // afresh from the car's real motion.
            controller->currentSpeed = c.kmh;
            lines->lateUpdate();
            engine.runFrame(1.0f / 60);
        }
        controller->currentSpeed = c.kmh;
        lines->lateUpdate();
        EXPECT_EQ(speedLines() > 0.05f, c.shown) << c.kmh << " km/h, nitro " << c.nitro;
        if (c.nitro)
            nos::inst->NitroUpFun();
    }
    controller->currentSpeed = SpeedLines::kFullKmh;
    lines->lateUpdate();
    // The lines must be showing before the pause, or the zero below would prove nothing.
    ASSERT_GT(speedLines(), 0.05f);
    gm->pausebtnfun();
    controller->currentSpeed = SpeedLines::kFullKmh;
    lines->lateUpdate();
    EXPECT_EQ(speedLines(), 0.0f) << "paused";
    run(0.5f);
    EXPECT_EQ(speedLines(), 0.0f) << "still paused";
    gm->resumebtnfun();
    auto* camera = gm->Camera_Find->getComponent<Camera>();
    auto* follow = gm->Camera_Find->getComponent<FollowCamera>();
    struct View {
        const char* what;
        bool cameraOn, following;
    };
    // Speed stays at the full value in both views, so a disabled camera or a camera that is not
    // following must each be enough to hide the lines. The second view turns the camera back on to
    // test following alone.
    for (const View& v : {View{"a loop's camera looks on", false, true}, View{"a stunt view", true, false}}) {
        camera->setEnabled(v.cameraOn);
        follow->followBehaviour = v.following;
        for (int i = 0; i < 30; ++i) {
            controller->currentSpeed = SpeedLines::kFullKmh;
            lines->lateUpdate();
            engine.runFrame(1.0f / 60);
        }
        EXPECT_LT(speedLines(), 0.05f) << v.what;
    }
}

TEST_F(DrivingEffectsTest, HardSideHitsAndBodyScrapesThrowSparks) {
    load();
    auto* sparks = car->getComponent<ImpactSparks>();
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(sparks->sparks, nullptr);
    // The car's own body will do, since the last case differs from the first only in having a body
    // on the other side.
    Rigidbody* someBody = controller->body(); // any body: the other side moves
    struct Case {
        Vec3 normal, velocity;
        Rigidbody* other;
        bool sparks;
    };
    // What counts is how the velocity splits against the normal. The scrape has 3 into the ground
    // and 12 along it and sparks; the drop has 8 into the ground and nothing along it and does
    // not, though the same 8 into a side wall does.
    for (const Case& c : {Case{{1, 0, 0}, {-8, 0, 0}, nullptr, true},      // a wall at the side
                          Case{{0, 1, 0}, {0, -3, 12}, nullptr, true},     // the body along the ground
                          Case{{0, 1, 0}, {0, -8, 0}, nullptr, false},     // dropped straight on it
                          Case{{1, 0, 0}, {-1, 0, 0}, nullptr, false},     // a brush
                          Case{{1, 0, 0}, {-8, 0, 0}, someBody, false}}) { // something that moves
        // Cleared for each case, so the count below belongs to this hit alone; no frame runs in
        // between, so the sparks must be emitted inside onCollisionEnter().
        sparks->sparks->clear();
        Collision hit;
        hit.gameObject = car;
        hit.point = car->position();
        hit.normal = c.normal;
        hit.relativeVelocity = c.velocity;
        hit.rigidbody = c.other;
        sparks->onCollisionEnter(hit);
        EXPECT_EQ(sparks->sparks->aliveCount() > 0, c.sparks)
            << "normal " << c.normal.x << "," << c.normal.y << " velocity " << c.velocity.x << ","
            << c.velocity.y << "," << c.velocity.z;
    }
}

} // namespace
} // namespace skyramp
