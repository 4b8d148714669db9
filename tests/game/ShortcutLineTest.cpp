/*
 * Lets the autopilot drive a level to its end and judges which line the car took by how near it
 * ever came to one point of the shortcut. That point is worked out from the level file before the
 * run, and the driver is chosen on the input system before the level loads. Each frame then lowers
 * a running minimum distance, which is compared with one threshold per driver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "game/DrivingSceneFixture.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

namespace {

// The point of the shortcut farthest from the driving line: a car there has taken it.
glm::vec3 shortcutApex(const content::LevelFile& level) {
    glm::vec3 apex{0.0f};
    // Starts below zero so that the first point is taken even if it lies on the driving line, at
    // distance 0. An empty risky line would return the origin, so the test rules that out first.
    float farthest = -1.0f;
    for (const glm::vec3& p : level.riskyLine) {
        float nearest = 1e9f;
        for (const glm::vec3& q : level.drivingLine)
            nearest = std::min(nearest, glm::distance(p, q));
        if (nearest > farthest) {
            farthest = nearest;
            apex = p;
        }
    }
    return apex;
}

struct ShortcutCase {
    int level;
    bool buttons;
};

class ShortcutLine : public skyramp::testing::DrivingSceneFixture,
                     public ::testing::WithParamInterface<ShortcutCase> {};

// A level's shortcut (a plank on level 4, a jump on level 18) is the full driver's line; the
// button driver keeps to the long way round. Both finish.
TEST_P(ShortcutLine, TheFullDriverTakesItAndTheButtonDriverDrivesTheLongWay) {
    const ShortcutCase c = GetParam();
    const content::LevelFile* level = content::gameLevels().level(c.level);
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->riskyLine.empty()) << "level " << c.level << " has a shortcut";
    const glm::vec3 apex = shortcutApex(*level);
    auto* input = engine.system<VehicleInputSystem>();
    input->autopilot = true;
    input->buttonAutopilot = c.buttons;
    ASSERT_NE(loadLevel(c.level), nullptr);
    float closest = 1e9f;
    // Bounds a run that never finishes: a time limit of 60 would allow (60 + 15) * 60 = 4500
    // frames, after which the check on the run's end fails.
    for (int frame = 0; frame < int((level->timeLimit + 15.0f) * 60.0f) && !gm->runEnding(); ++frame) {
        engine.runFrame(1.0f / 60);
        closest = std::min(closest, glm::distance(car->position(), apex));
    }
    EXPECT_TRUE(gm->runEnding()) << "it reaches the finish";
    if (c.buttons)
        EXPECT_GT(closest, 15.0f) << "the button driver stays off the shortcut";
    else
        EXPECT_LT(closest, 4.0f) << "the full driver drives over the shortcut";
}

INSTANTIATE_TEST_SUITE_P(PlankAndJump, ShortcutLine,
                         ::testing::Values(ShortcutCase{4, false}, ShortcutCase{4, true},
                                           ShortcutCase{18, false}, ShortcutCase{18, true}),
                         [](const ::testing::TestParamInfo<ShortcutCase>& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.buttons ? "Buttons" : "Full");
                         });

} // namespace
