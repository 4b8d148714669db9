/*
 * Checks how a car sounds, first through the gear and rev model alone and then through the sound
 * sources of a car in a loaded level. The EngineRevs tests feed speeds and throttle straight into
 * update() and read back gear, rpm and load. The CarSoundsTest tests load a level, wait out the
 * countdown, drive or fake a collision, and then look at which sources play, at what pitch and on
 * which side. The fixture's pointers are valid only after load(), which has to come first in each
 * of its tests.
 */
#include <gtest/gtest.h>

#include "DrivingSceneFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"
#include "vehicle/CarSounds.h"
#include "vehicle/EngineRevs.h"
#include "vehicle/SkidOff.h"

namespace skyramp {
namespace {

// Sweeps the speed up 1 km/h at a time. Within a gear the revs must rise with every step, and a
// change up must go exactly one gear higher and lose more than a tenth of the revs.
TEST(EngineRevs, RevsClimbThroughEachGearAndDropAtEveryChangeUp) {
    EngineRevs revs;
    revs.topSpeed = 150.0f; // 30 km/h a gear
    revs.gears = 5;
    float last = 0.0f;
    int lastGear = 1;
    int drops = 0;
    for (float kmh = 0.0f; kmh <= 150.0f; kmh += 1.0f) {
        revs.update(kmh, 1.0f, true, 1.0f); // a long step: the revs settle
        if (revs.gear != lastGear) {
            EXPECT_EQ(revs.gear, lastGear + 1) << kmh << " km/h";
            EXPECT_LT(revs.rpm, last * 0.9f) << "the revs drop at the change into " << revs.gear;
            ++drops;
        } else if (kmh > 20.0f) {
            // The rise is checked only above 20 km/h, so revs that stay level at a crawl are
            // accepted.
            EXPECT_GT(revs.rpm, last) << kmh << " km/h";
        }
        last = revs.rpm;
        lastGear = revs.gear;
    }
    // Five gears give four changes up: 1 to 2, 2 to 3, 3 to 4 and 4 to 5.
    EXPECT_EQ(drops, 4);
    EXPECT_EQ(revs.gear, 5);
    EXPECT_GT(revs.rpm, revs.redlineRpm * 0.9f);
}

TEST(EngineRevs, StandingOrFlyingTheThrottleRevsTheEngineFreely) {
    struct Case {
        float kmh, throttle;
        bool grounded;
        float atLeast, atMost; // share of the band from idle to the red line
    };
    // The pair at 120 km/h is off the ground: without throttle the revs fall to idle despite the
    // speed, so the wheels no longer set them. Full throttle settles part of the way up the band,
    // short of the red line.
    for (const Case& c : {Case{0, 0, true, 0.0f, 0.01f}, Case{0, 1, true, 0.2f, 0.5f},
                          Case{120, 0, false, 0.0f, 0.01f}, Case{120, 1, false, 0.4f, 0.6f}}) {
        EngineRevs revs;
        // One second of short steps gives the revs time to settle before they are read.
        for (int i = 0; i < 60; ++i)
            revs.update(c.kmh, c.throttle, c.grounded, 1.0f / 60);
        EXPECT_GE(revs.load(), c.atLeast) << c.kmh << " km/h throttle " << c.throttle;
        EXPECT_LE(revs.load(), c.atMost) << c.kmh << " km/h throttle " << c.throttle;
    }
}

// At 30 km/h a gear, 70 km/h belongs to third (60 to 90). 55 km/h is in second's range but third
// is kept. 25 km/h brings second, though it is inside first's range, and 5 km/h brings first.
TEST(EngineRevs, ChangingDownWaitsUntilTheRevsWouldBeLow) {
    EngineRevs revs;
    revs.topSpeed = 150.0f;
    revs.update(70.0f, 1.0f, true, 1.0f);
    EXPECT_EQ(revs.gear, 3);
    revs.update(55.0f, 0.0f, true, 1.0f); // into the second gear's range, revs still fine
    EXPECT_EQ(revs.gear, 3);
    revs.update(25.0f, 0.0f, true, 1.0f);
    EXPECT_EQ(revs.gear, 2);
    revs.update(5.0f, 0.0f, true, 1.0f);
    EXPECT_EQ(revs.gear, 1);
}

struct CarSoundsTest : testing::DrivingSceneFixture {
    CarSounds* sounds = nullptr;
    CarController* controller = nullptr;

    // The ASSERT macros leave the function with a plain return, so this helper has to stay void.
    void load(int level = 1) {
        ASSERT_NE(loadLevel(level), nullptr);
        ASSERT_NE(car, nullptr);
        sounds = car->getComponent<CarSounds>();
        controller = car->getComponent<CarController>();
        ASSERT_NE(sounds, nullptr);
        ASSERT_NE(controller, nullptr);
        // A few frames run before the sound sources are looked up and counted.
        run(0.1f);
        ASSERT_NE(sounds->engineSource(), nullptr);
        ASSERT_EQ(sounds->skidSources().size(), 4u);
    }
    bool engineHeard() const { return sounds->engineSource()->isPlaying(); }
    // A source that plays at a volume of 0.05 or less counts as silent, so a loop left running at
    // almost no volume is not taken for a squeal.
    bool anySkidHeard() const {
        for (AudioSource* s : sounds->skidSources())
            if (s->isPlaying() && s->volume > 0.05f)
                return true;
        return false;
    }
    // Drives straight at full throttle until the car reaches `kmh` (or `seconds` pass).
    void speedUpTo(float kmh, float seconds) {
        // The controls are written again before each frame. Running out of time is not reported
        // here, so callers assert the speed they need afterwards.
        for (int i = 0; i < int(seconds * 60) && controller->currentSpeed < kmh; ++i) {
            controller->throttle = 1.0f;
            controller->steering = 0.0f;
            run(1.0f / 60);
        }
    }
    void finishCountdown() { run(7.5f); } // level 1 has the cinematic countdown
};

TEST_F(CarSoundsTest, EachVehicleSoundsWithItsOwnEngineCharacterAndPitch) {
    struct Case {
        int vehicle;
        const char* clip;
    };
    for (const Case& c : {Case{0, "engine-light"}, Case{5, "engine-heavy"}}) {
        // The vehicle is chosen before load(), which also fetches the car's pointers anew for each
        // case.
        saved::set(keys::Vehicle, c.vehicle);
        load();
        EXPECT_EQ(sounds->engineSource()->clip->name(), c.clip);
        EXPECT_EQ(sounds->engineSource()->group, AudioGroup::Engine);
        // Pitch is the car's own factor times the ratio of the present revs to the revs of the
        // recording. An engine at twice the recorded revs plays at twice the car's factor.
        EXPECT_NEAR(sounds->engineSource()->pitch,
                    controller->data.sound.pitch * sounds->revs().rpm /
                        (c.vehicle == 5 ? CarSounds::kHeavyRecordedRpm : CarSounds::kLightRecordedRpm),
                    1e-4f);
    }
}

TEST_F(CarSoundsTest, EnginePitchRisesFromStandstillToAHundredKmh) {
    load();
    finishCountdown();
    ASSERT_TRUE(engineHeard());
    const float standing = sounds->engineSource()->pitch;
    // The autopilot takes over only after the standing pitch has been read, so that reading is of
    // a car at rest.
    engine.system<VehicleInputSystem>()->autopilot = true;
    for (int i = 0; i < 60 * 40 && controller->currentSpeed < 100.0f; ++i)
        run(1.0f / 60);
    ASSERT_GE(controller->currentSpeed, 100.0f) << "the autopilot should reach 100 km/h on level 1";
    EXPECT_TRUE(engineHeard());
    EXPECT_GT(sounds->revs().gear, 1);
    EXPECT_GT(sounds->engineSource()->pitch, standing * 1.8f);
    EXPECT_GT(sounds->engineSource()->volume, 0.6f);
}

TEST_F(CarSoundsTest, NoEngineWhilePausedOrFrozenAndItResumesAfter) {
    load();
    finishCountdown();
    ASSERT_TRUE(engineHeard());
    gm->pausebtnfun();
    run(0.5f);
    EXPECT_FALSE(engineHeard()) << "paused";
    gm->resumebtnfun();
    run(0.2f);
    EXPECT_TRUE(engineHeard()) << "resumed";

    gm->onemorecontinuebtn(); // the respawn countdown freezes the car from 0.75 s to its end
    // 1.5 s is past the freeze at 0.75 s, and the further 3 s below outlast the countdown.
    run(1.5f);
    ASSERT_TRUE(controller->body()->isKinematic());
    EXPECT_FALSE(engineHeard()) << "frozen at the countdown";
    run(3.0f);
    ASSERT_FALSE(controller->body()->isKinematic());
    EXPECT_TRUE(engineHeard()) << "released";
}

TEST_F(CarSoundsTest, TyresSquealWhileSlidingOnTheHandBrakeAndNotWhileGripping) {
    load();
    finishCountdown();
    speedUpTo(70.0f, 12.0f);
    ASSERT_GE(controller->currentSpeed, 60.0f);
    EXPECT_FALSE(anySkidHeard()) << "driving straight on gripping tyres";
    bool heard = false;
    // The slide needs some frames to build up, so one audible squeal within a second is enough.
    for (int i = 0; i < 60 && !heard; ++i) {
        controller->throttle = 0.0f;
        controller->handbrake = 1.0f;
        controller->steering = 0.6f;
        run(1.0f / 60);
        heard = anySkidHeard();
    }
    EXPECT_TRUE(heard);
    EXPECT_EQ(sounds->skidSources()[0]->group, AudioGroup::Effects);
}

TEST_F(CarSoundsTest, SkidOffSilencesTheSquealEvenWhileSliding) {
    load();
    {
        Engine::ConstructionScope scope(engine);
        car->addComponent<SkidOff>();
    }
    finishCountdown(); // longer than SkidOff's delay
    speedUpTo(70.0f, 12.0f);
    ASSERT_GE(controller->currentSpeed, 60.0f);
    // The largest slip is kept to prove that the car slid. Without it the test would also pass for
    // a car that gripped all the way.
    float mostSlip = 0.0f;
    for (int i = 0; i < 60; ++i) {
        controller->throttle = 0.0f;
        controller->handbrake = 1.0f;
        controller->steering = 0.6f;
        run(1.0f / 60);
        for (WheelCollider* w : controller->wheels())
            mostSlip = std::max(mostSlip, w->skid());
        EXPECT_FALSE(anySkidHeard());
        for (AudioSource* s : sounds->skidSources())
            EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_GT(mostSlip, 0.3f) << "the car did slide";
}

TEST_F(CarSoundsTest, HardSideHitsOnTheSceneryScrape) {
    load();
    finishCountdown();
    auto* audio = engine.system<AudioSystem>();
    Rigidbody* someBody = controller->body(); // any body: the other side moves
    struct Case {
        Vec3 normal, velocity;
        Rigidbody* other;
        bool scrapes;
    };
    for (const Case& c : {Case{{1, 0, 0}, {-8, 0, 0}, nullptr, true},      // a wall at the side
                          Case{{0, 1, 0}, {0, -8, 0}, nullptr, false},     // the ground
                          Case{{1, 0, 0}, {-1, 0, 0}, nullptr, false},     // a brush
                          Case{{1, 0, 0}, {-8, 0, 0}, someBody, false}}) { // something that moves
        // playCount is a running total, so each case compares it with the count just before its
        // own hit.
        const size_t before = audio->playCount("scrape");
        Collision hit;
        hit.gameObject = car;
        hit.normal = c.normal;
        hit.relativeVelocity = c.velocity;
        hit.rigidbody = c.other;
        sounds->onCollisionEnter(hit);
        EXPECT_EQ(audio->playCount("scrape") - before, c.scrapes ? 1u : 0u)
            << "normal " << c.normal.x << "," << c.normal.y << " speed " << c.velocity.x << c.velocity.y;
    }
}

// The scrape is heard where the body met the wall: a wall on the car's left from the left of
// the driving camera, one on its right from the right; each squeal from its wheel; the engine
// stays in the middle.
TEST_F(CarSoundsTest, ScrapesAndSquealsAreHeardOnTheSideOfTheCarTheyHappenOn) {
    load();
    finishCountdown();
    auto* audio = engine.system<AudioSystem>();
    for (float side : {-1.0f, 1.0f}) {
        Collision hit;
        hit.gameObject = car;
        hit.point = car->position() + car->right() * (1.0f * side);
        hit.normal = -car->right() * side; // from the wall towards the car
        // The velocity points into the wall. For a wall on the right the normal is -right and the
        // velocity is 8 times right, so they oppose each other as in the scraping case of the test
        // above.
        hit.relativeVelocity = car->right() * (8.0f * side);
        const size_t before = audio->playCount("scrape");
        sounds->onCollisionEnter(hit);
        ASSERT_EQ(audio->playCount("scrape"), before + 1);
        // Multiplying by side lets one check serve both walls: a pan of -0.3 for the left wall
        // gives 0.3, and so does 0.3 for the right.
        EXPECT_GT(audio->plays().back().pan * side, 0.15f) << (side < 0 ? "left" : "right");
    }
    const auto& wheels = controller->wheels();
    ASSERT_EQ(wheels.size(), sounds->skidSources().size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        // Squeal i belongs to wheel i, so the two lists must keep the same order.
        const AudioSource& squeal = *sounds->skidSources()[i];
        EXPECT_TRUE(squeal.spatial);
        EXPECT_LT(glm::length(squeal.gameObject().position() - wheels[i]->gameObject().position()), 0.01f);
    }
    auto panOfWheel = [&](WheelPosition w) {
        return audio->panAt(controller->wheel(w)->gameObject().position());
    };
    // Only the order of the two rear wheels is compared, since their exact pan depends on where
    // the camera is.
    EXPECT_LT(panOfWheel(WheelPosition::RearLeft), panOfWheel(WheelPosition::RearRight));
    EXPECT_FALSE(sounds->engineSource()->spatial) << "the engine is heard in the middle";
}

} // namespace
} // namespace skyramp
