/*
 * Drives a car along each narrow plank of three levels, pointed ten degrees to either side of its
 * line, and checks that it gets across with no steering. planks() gathers the planks from the
 * level catalogue, and GoogleTest runs BeamCrossing once for each. A run loads the level, places
 * the car near the plank's start and steps the engine until the car passes the far end or 15
 * seconds are up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "content/LevelCatalog.h"
#include "driving/GamePlayManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct Plank {
    int level;
    std::string name;
    std::vector<glm::vec3> path; // centre line of its surface
};

void PrintTo(const Plank& p, std::ostream* os) {
    *os << "level " << p.level << " " << p.name;
}

// Every beam of the beam levels: the planks are the road pieces that have a lip.
std::vector<Plank> planks() {
    std::vector<Plank> out;
    for (int n : {7, 14, 19}) {
        const content::LevelFile* level = content::gameLevels().level(n);
        if (!level)
            continue;
        for (const content::LevelPiece& lip : level->pieces) {
            // A piece named "XLipLeft" leads to the road "XRoad". Looking for left lips only keeps
            // a plank with a lip on both sides from being listed twice.
            const size_t at = lip.name.rfind("LipLeft");
            if (at == std::string::npos)
                continue;
            const std::string road = lip.name.substr(0, at) + "Road";
            for (const content::LevelPiece& p : level->pieces)
                if (p.name == road)
                    out.push_back({n, road, p.path});
        }
    }
    return out;
}

struct BeamCrossing : skyramp::testing::DrivingSceneFixture, ::testing::WithParamInterface<Plank> {};

} // namespace

// A player on buttons meets a plank a little askew and leaves the wheel alone: the plank's lip
// turns the car back along it and it gets across without dropping off.
TEST_P(BeamCrossing, AnAskewCarGetsAcrossWithoutFalling) {
    const Plank& plank = GetParam();
    ASSERT_GE(plank.path.size(), 2u);
    ASSERT_NE(loadLevel(plank.level), nullptr);
    run(12.0f);
    auto* body = car->getComponent<Rigidbody>();
    auto* controller = car->getComponent<CarController>();
    const glm::vec3 from = plank.path.front(), to = plank.path.back();
    glm::vec3 along = to - from;
    // With the height taken out, length and t below measure flat distance, even on a sloping
    // plank.
    along.y = 0.0f;
    const float length = glm::length(along);
    along /= length;
    for (float degrees : {-10.0f, 10.0f}) {
        SCOPED_TRACE(::testing::Message() << degrees << " degrees off");
        gm->mytime = 999.0f;
        const float yaw = std::atan2(along.x, along.z) + glm::radians(degrees);
        const Quat heading = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        car->setPosition(from + along * 3.0f + glm::vec3(0, 0.8f, 0));
        car->setRotation(heading);
        body->setVelocity(heading * glm::vec3(0, 0, 50.0f / 3.6f));
        body->setAngularVelocity(glm::vec3(0.0f));
        bool across = false;
        float lowest = 1e9f;
        for (int frame = 0; frame < 60 * 15 && !across; ++frame) {
            controller->throttle = 1.0f;
            controller->brake = 0.0f;
            controller->steering = 0.0f;
            engine.runFrame(1.0f / 60);
            const glm::vec3 p = car->position();
            // t is the share of the plank covered. On a plank 30 long the car starts 3 in, at t =
            // 0.1, and is across once t passes 1.
            const float t = glm::dot(p - from, along) / length;
            // The clamp compares the car with the height of the nearer end while it is before or
            // past the plank.
            const glm::vec3 onLine = glm::mix(from, to, std::clamp(t, 0.0f, 1.0f));
            lowest = std::min(lowest, p.y - onLine.y);
            across = t > 1.0f;
        }
        EXPECT_TRUE(across) << "it reached the far end";
        EXPECT_GT(lowest, -1.0f) << "without dropping off";
    }
}

INSTANTIATE_TEST_SUITE_P(BeamLevels, BeamCrossing, ::testing::ValuesIn(planks()),
                         [](const ::testing::TestParamInfo<Plank>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so the index stands in for the road's name.
                             return "Level" + std::to_string(info.param.level) + "Beam" +
                                    std::to_string(info.index);
                         });
