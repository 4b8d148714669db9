#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "driving/GamePlayManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct RailGlance : skyramp::testing::DrivingSceneFixture {};

} // namespace

// Level 1's long straight runs along +Z from z = 30 to 100 between rails 7 m either side of its
// centre. A car driven into the right-hand rail, throttle held, glances off and goes on along
// the road instead of wedging against it or climbing over, also when it is steered into it.
TEST_F(RailGlance, ACarDrivenIntoARailGoesOnAlongTheRoad) {
    struct Case {
        float degrees; // off the road's heading, towards the rail
        float kmh;
        float steerSeconds; // full lock into the rail for this long, then the wheel let go
    };
    const Case cases[] = {{15, 50, 0}, {30, 80, 0}, {45, 60, 0}, {60, 30, 0}, {20, 40, 1.0f}, {10, 90, 0.6f}};
    ASSERT_NE(loadLevel(1), nullptr);
    ASSERT_NE(car, nullptr);
    run(8.0f); // the cinematic countdown is over
    auto* body = car->getComponent<Rigidbody>();
    auto* controller = car->getComponent<CarController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees at " << c.kmh
                                          << " km/h, steered into it for " << c.steerSeconds << " s");
        gm->mytime = 999.0f;
        const Quat heading = glm::angleAxis(glm::radians(c.degrees), Vec3(0, 1, 0));
        car->setPosition(Vec3(0.0f, 100.8f, 34.0f));
        car->setRotation(heading);
        body->setVelocity(heading * Vec3(0, 0, c.kmh / 3.6f));
        body->setAngularVelocity(Vec3(0.0f));
        float lowest = 1e9f;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            controller->throttle = 1.0f;
            controller->brake = 0.0f;
            controller->steering = frame < c.steerSeconds * 60 ? 1.0f : 0.0f;
            engine.runFrame(1.0f / 60);
            lowest = std::min(lowest, car->position().y);
        }
        const Vec3 p = car->position();
        EXPECT_GT(lowest, 99.0f) << "it stayed on the road";
        EXPECT_LT(std::abs(p.x), 7.0f) << "between the rails";
        EXPECT_GT(p.z, 34.0f + 20.0f) << "it went on along the road";
        EXPECT_GT(glm::dot(body->velocity(), Vec3(0, 0, 1)), 15.0f / 3.6f) << "and is still moving along it";
    }
}
