#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "tests/game/DrivingSceneFixture.h"
#include "vehicle/nos.h"

using namespace skyramp;

namespace {

struct NitroFeel : skyramp::testing::DrivingSceneFixture {
    // km/h after `seconds` of full throttle from the level's start, the nitro held or not.
    float speedAfter(int vehicle, float seconds, bool nitro) {
        saved::set(keys::Vehicle, vehicle);
        loadLevel(1);
        run(8.0f); // the countdown is over; the car stands at the start
        gm->mytime = 999.0f;
        auto* controller = car->getComponent<CarController>();
        auto* body = car->getComponent<Rigidbody>();
        body->setVelocity(Vec3(0.0f));
        if (nitro)
            nos::inst->NitroDownFun();
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            controller->throttle = 1.0f;
            engine.runFrame(1.0f / 60);
        }
        if (nitro)
            nos::inst->NitroUpFun();
        return glm::length(body->velocity()) * 3.6f;
    }
};

} // namespace

// The nitro is a push a player feels: two seconds after pressing it on the straight the car is
// clearly faster than with the throttle alone, in the starter car, a middle one and the fastest.
TEST_F(NitroFeel, TheNitroIsClearlyFasterOnAStraight) {
    for (int vehicle : {0, 6, 11}) {
        const float plain = speedAfter(vehicle, 2.0f, false);
        const float boosted = speedAfter(vehicle, 2.0f, true);
        EXPECT_GE(boosted - plain, 12.0f)
            << "car " << vehicle << ": " << plain << " km/h without, " << boosted << " with";
        std::printf("car %d after 2 s: %.1f km/h without nitro, %.1f with\n", vehicle, plain, boosted);
    }
}
