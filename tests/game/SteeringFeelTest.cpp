#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

namespace {

struct Turn {
    float headingDegrees = 0.0f; // how far the car turned, to the right
    float slowestKmh = 1e9f;     // its lowest speed while the wheel was held
    float endKmh = 0.0f;
};

float heading(const SceneObject& car) {
    const Vec3 f = car.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// The player's Car0, as the driving scene builds it, on a wide flat ground far above level 1 at
// `kmh` with the gas held: full right for `holdSeconds` through the device input (the right
// button, or the on-screen wheel turned to full lock), then let go and driven straight on for a
// second and a half while the car settles.
Turn steer(float kmh, float holdSeconds, bool digital, bool gas) {
    Engine engine;
    engine.log().echoToStderr(false);
    content::assembleEngine(engine);
    content::registerAll(engine);
    saved::set(keys::Level, 1);
    saved::set(keys::Vehicle, 0);
    engine.loadScene("GameplayPanel");
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm || !gm->Loader)
        return {};
    auto run = [&](float seconds) {
        for (int i = 0, n = int(seconds * 60.0f + 0.5f); i < n; ++i)
            engine.runFrame(1.0f / 60);
    };
    run(7.5f);          // the countdown
    gm->istart = false; // no time limit here
    SceneObject& ground = engine.createObject("TestGround");
    ground.setTag("Road");
    ground.setPosition(Vec3(0.0f, 999.0f, 0.0f));
    ground.addComponent<BoxCollider>()->setSize(Vec3(6000, 2, 6000));
    SceneObject& carObject = *gm->Loader;
    CarController& car = *carObject.getComponent<CarController>();
    carObject.setPosition(Vec3(0.0f, 1000.6f, 0.0f));
    carObject.setRotation(Quat(1, 0, 0, 0));
    car.body()->setVelocity(Vec3(0.0f));
    car.body()->setAngularVelocity(Vec3(0.0f));
    auto& input = *engine.system<VehicleInputSystem>();
    input.mode = digital ? ControllerMode::TouchButtons : ControllerMode::SteeringWheel;
    input.raw.gasButton = true;
    run(1.0f);
    car.body()->setVelocity(carObject.forward() * (kmh / 3.6f));
    car.topSpeed = kmh + 3.0f; // the engine holds the speed on the straight
    run(0.5f);
    Turn out;
    float last = heading(carObject);
    auto track = [&](float seconds, bool held) {
        for (int i = 0, n = int(seconds * 60.0f + 0.5f); i < n; ++i) {
            engine.runFrame(1.0f / 60);
            const float now = heading(carObject);
            float d = now - last;
            d -= 360.0f * std::round(d / 360.0f);
            out.headingDegrees += d;
            last = now;
            if (held)
                out.slowestKmh = std::min(out.slowestKmh, car.currentSpeed);
        }
    };
    input.raw.rightButton = digital;
    input.raw.steeringWheel = digital ? 0.0f : 1.0f;
    input.raw.gasButton = gas;
    track(holdSeconds, true);
    input.raw.rightButton = false;
    input.raw.steeringWheel = 0.0f;
    track(1.5f, false);
    out.endKmh = car.currentSpeed;
    return out;
}

struct SteerCase {
    const char* what;
    bool digital;
    float kmh;
    float holdSeconds;
    float minTurn, maxTurn; // degrees
    float minSlowest;       // km/h while held
    bool gas = true;
};

// A button or key is full lock or nothing, pressed a moment late: a press ramps in and turns less
// the faster the car goes, so a tap at speed nudges the car instead of swinging it round. Tilt,
// a wheel or a stick keep their direct feel. And no lock at speed scrubs the car to a crawl.
TEST(SteeringFeel, ButtonsNudgeAtSpeedAndFullLockKeepsTheCarMoving) {
    // Before: 9.7, 19.3, 20.2, 49.8, 283 (92 km/h), 204 (57 km/h), 9.7 and 283 (92 km/h).
    const SteerCase cases[] = {
        {"button tap 0.1 s at 100 km/h", true, 100.0f, 0.1f, 0.5f, 4.0f, 0.0f},
        {"button tap 0.2 s at 100 km/h", true, 100.0f, 0.2f, 2.0f, 8.0f, 0.0f},
        {"button tap 0.25 s at 60 km/h", true, 60.0f, 0.25f, 4.0f, 14.0f, 0.0f},
        {"button held 1 s at 30 km/h", true, 30.0f, 1.0f, 35.0f, 120.0f, 0.0f},
        {"button held 3 s at 120 km/h", true, 120.0f, 3.0f, 40.0f, 200.0f, 100.0f},
        {"button held 2 s at 120, no gas", true, 120.0f, 2.0f, 25.0f, 200.0f, 90.0f, false},
        {"analogue 0.1 s at 100 km/h", false, 100.0f, 0.1f, 3.0f, 30.0f, 0.0f},
        {"analogue held 3 s at 120 km/h", false, 120.0f, 3.0f, 60.0f, 400.0f, 100.0f},
    };
    for (const SteerCase& c : cases) {
        const Turn t = steer(c.kmh, c.holdSeconds, c.digital, c.gas);
        std::printf("%-32s turned %6.1f deg, slowest %5.1f km/h while held, %5.1f km/h after\n", c.what,
                    t.headingDegrees, t.slowestKmh, t.endKmh);
        EXPECT_GE(t.headingDegrees, c.minTurn) << c.what;
        EXPECT_LE(t.headingDegrees, c.maxTurn) << c.what;
        EXPECT_GE(t.slowestKmh, c.minSlowest) << c.what;
    }
}

} // namespace
