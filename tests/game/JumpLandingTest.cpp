#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/LevelCatalog.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct JumpLanding : skyramp::testing::DrivingSceneFixture, ::testing::WithParamInterface<float> {};

} // namespace

// Level 7's stunt jump (a 3.5 m ramp over a 26 m gap), taken gently or flat out: wherever the
// car comes down, the stunt camera hands back to the driving camera after the landing. A fast
// car used to fly over the stunt's end and was watched side-on for the rest of the level.
TEST_P(JumpLanding, TheDrivingCameraIsBackAfterTheLanding) {
    const float kmh = GetParam();
    const content::LevelFile* level = content::gameLevels().level(7);
    ASSERT_NE(level, nullptr);
    const content::LevelVolume* takeOff = nullptr;
    for (const content::LevelVolume& v : level->triggers)
        if (v.tag == "stunton")
            takeOff = &v;
    ASSERT_NE(takeOff, nullptr);
    ASSERT_NE(loadLevel(7), nullptr);
    run(12.0f);
    gm->mytime = 999.0f;
    const Quat heading(glm::radians(takeOff->pose.euler));
    const glm::vec3 along = heading * glm::vec3(0, 0, 1);
    auto* body = car->getComponent<Rigidbody>();
    auto* controller = car->getComponent<CarController>();
    // On the road 30 m before the foot of the ramp (the take-off gate stands 2 m over its lip).
    car->setPosition(takeOff->pose.position - along * 50.0f - glm::vec3(0, 2.0f + 3.5f - 0.6f, 0));
    car->setRotation(heading);
    body->setVelocity(along * (kmh / 3.6f));
    body->setAngularVelocity(glm::vec3(0.0f));
    bool stunt = false;
    float past = -50.0f;
    for (int frame = 0; frame < 60 * 30 && past < 100.0f; ++frame) {
        controller->throttle = 1.0f;
        controller->brake = 0.0f;
        controller->steering = 0.0f;
        engine.runFrame(1.0f / 60);
        stunt = stunt || !gm->My_Kinet_Camera->followBehaviour;
        past = glm::dot(car->position() - takeOff->pose.position, along);
    }
    ASSERT_TRUE(stunt) << "the jump was watched by the stunt camera";
    ASSERT_GE(past, 100.0f) << "the car got 100 m past the take-off";
    EXPECT_TRUE(gm->My_Kinet_Camera->followBehaviour) << "the driving camera follows the car again";
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f) << "at normal speed";
}

INSTANTIATE_TEST_SUITE_P(Speeds, JumpLanding, ::testing::Values(80.0f, 120.0f, 145.0f, 165.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::to_string(int(info.param)) + "Kmh";
                         });
