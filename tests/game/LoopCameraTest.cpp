#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/LevelCatalog.h"
#include "driving/GamePlayManager.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/DrivingSceneFixture.h"
#include "vehicle/CarRotationSet.h"

using namespace skyramp;

namespace {

bool hasLoopStart(const content::LevelFile& level) {
    return std::any_of(level.triggers.begin(), level.triggers.end(),
                       [](const content::LevelVolume& v) { return v.tag == "LoopStart"; });
}

// Every career level with a loop, and the open map when it has one: 0 stands for the open map.
std::vector<int> levelsWithALoop() {
    std::vector<int> out;
    const content::LevelCatalog& catalog = content::gameLevels();
    if (catalog.freeRoam && hasLoopStart(*catalog.freeRoam))
        out.push_back(0);
    for (int n = 1; n <= 20; ++n)
        if (const content::LevelFile* level = catalog.level(n); level && hasLoopStart(*level))
            out.push_back(n);
    return out;
}

struct LoopCamera : skyramp::testing::DrivingSceneFixture, ::testing::WithParamInterface<int> {};

} // namespace

// The car's loop camera sits still on the car until the loop rig glides it; so its offset from
// the car changing while the loop sequence runs shows that a live rig drives it.
TEST_P(LoopCamera, SweepsWhenTheCarEntersTheLoop) {
    const int level = GetParam();
    saved::set(keys::FreeMode, level == 0 ? 1 : 0);
    ASSERT_NE(loadLevel(std::max(level, 1)), nullptr);
    ASSERT_NE(car, nullptr);
    run(12.0f); // the countdown, whichever kind the level uses, is long over
    auto* stunts = car->getComponent<CarRotationSet>();
    ASSERT_TRUE(stunts && stunts->AnimCamera);
    std::vector<SceneObject*> starts = engine.findObjectsWithTag("LoopStart");
    ASSERT_FALSE(starts.empty());

    if (auto* body = car->getComponent<Rigidbody>())
        body->setVelocity(Vec3(0.0f));
    car->setPosition(starts.front()->position());
    car->setRotation(starts.front()->rotation());
    const Vec3 restingOffset = stunts->AnimCamera->localPosition();
    float largestShift = 0.0f;
    bool sequenceRan = false;
    for (int frame = 0; frame < 240; ++frame) {
        engine.runFrame(1.0f / 60);
        sequenceRan = sequenceRan || engine.time().timeScale() == 0.25f;
        largestShift =
            std::max(largestShift, glm::length(stunts->AnimCamera->localPosition() - restingOffset));
    }
    EXPECT_TRUE(sequenceRan) << "the loop camera sequence started";
    EXPECT_GT(largestShift, 1.0f) << "the loop camera glided towards the loop's stunt points";
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, LoopCamera, ::testing::ValuesIn(levelsWithALoop()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("FreeRoam")
                                                    : "Level" + std::to_string(info.param);
                         });
