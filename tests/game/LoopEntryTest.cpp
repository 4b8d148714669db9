#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/LevelCatalog.h"
#include "driving/GamePlayManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct LoopAt {
    int level;
    int index; // which loop of the level, from the start
    content::LevelPiece piece;
};

std::vector<LoopAt> everyLoop() {
    std::vector<LoopAt> out;
    const content::LevelCatalog& catalog = content::gameLevels();
    for (int n = 1; n <= 20; ++n) {
        const content::LevelFile* level = catalog.level(n);
        if (!level)
            continue;
        int index = 0;
        for (const content::LevelPiece& p : level->pieces)
            if (p.shape == content::LevelPiece::Shape::Loop)
                out.push_back({n, ++index, p});
    }
    return out;
}

void PrintTo(const LoopAt& at, std::ostream* os) {
    *os << "level " << at.level << " loop " << at.index;
}

struct LoopEntry : skyramp::testing::DrivingSceneFixture, ::testing::WithParamInterface<LoopAt> {
    // Puts the car on the way in, `runUp` metres before the ring, heading straight along the
    // road at `kmh`, then holds the throttle with no steering at all. Whether it came out on the
    // way out, past the loop-end gate, without having fallen.
    bool goesRound(const content::LevelPiece& loop, float kmh, float offset, float runUp = 20.0f) {
        const Quat turn(glm::radians(loop.pose.euler));
        const Vec3 forward = turn * Vec3(0, 0, 1);
        car->setPosition(loop.pose.position - forward * runUp + turn * Vec3(offset, 0.8f, 0));
        car->setRotation(turn);
        auto* body = car->getComponent<Rigidbody>();
        auto* controller = car->getComponent<CarController>();
        body->setVelocity(forward * (kmh / 3.6f));
        body->setAngularVelocity(Vec3(0.0f));
        for (int frame = 0; frame < 60 * 20; ++frame) {
            controller->throttle = 1.0f;
            controller->steering = 0.0f;
            controller->brake = 0.0f;
            engine.runFrame(1.0f / 60);
            const Vec3 local = glm::inverse(turn) * (car->position() - loop.pose.position);
            if (local.y < -4.0f)
                return false; // fell off the ring
            if (local.z > loop.radius + 14.0f && local.y < 4.0f)
                return std::abs(local.x - loop.width) < loop.width * 0.5f &&
                       glm::dot(car->forward(), forward) > 0.97f; // and straight along the road
        }
        return false;
    }
};

} // namespace

// A player on buttons meets a loop straight on, with the throttle held: whatever the sane speed,
// the loop takes the car round and out on the way out.
TEST_P(LoopEntry, CarriesAStraightEntryRoundAtAnySaneSpeed) {
    const LoopAt& at = GetParam();
    ASSERT_NE(loadLevel(at.level), nullptr);
    ASSERT_NE(car, nullptr);
    run(12.0f); // the countdown is over
    struct Entry {
        float kmh;
        float offset; // metres right of the way in's middle
    };
    for (const Entry e : {Entry{30, 0}, Entry{50, 0}, Entry{70, 0}, Entry{90, 0}, Entry{120, 0},
                          Entry{60, -3}, Entry{60, 3}, Entry{110, 3}}) {
        gm->mytime = 999.0f; // the clock is not what is tested
        const int lives = gm->PlayerHealth;
        EXPECT_TRUE(goesRound(at.piece, e.kmh, e.offset))
            << "entered at " << e.kmh << " km/h, " << e.offset << " m off the middle";
        EXPECT_EQ(gm->PlayerHealth, lives) << "no revive was needed at " << e.kmh << " km/h";
        run(0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, LoopEntry, ::testing::ValuesIn(everyLoop()),
                         [](const ::testing::TestParamInfo<LoopAt>& info) {
                             return "Level" + std::to_string(info.param.level) + "Loop" +
                                    std::to_string(info.param.index);
                         });
