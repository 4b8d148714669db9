/*
 * Checks how a career level's football reacts to the car and to fail zones in the real driving
 * scene. The fixture picks a level that has a ball, loads it and runs past the countdown; each
 * test then moves the car or the ball by hand and lets physics act for a moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/LevelCatalog.h"
#include "driving/GamePlayManager.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

// Numbers without a level file give null and are skipped. The result is 0 when levels 1 to 20 hold
// no football, which SetUp turns into a failure.
int firstLevelWithAFootball() {
    for (int n = 1; n <= 20; ++n)
        if (const content::LevelFile* level = content::gameLevels().level(n))
            if (std::any_of(level->props.begin(), level->props.end(),
                            [](const content::LevelProp& p) { return p.tag == "Football"; }))
                return n;
    return 0;
}

struct FootballFixture : skyramp::testing::DrivingSceneFixture {
    SceneObject* ball = nullptr;

    void SetUp() override {
        const int level = firstLevelWithAFootball();
        ASSERT_GT(level, 0) << "some career level has a football";
        ASSERT_NE(loadLevel(level), nullptr);
        run(12.0f); // past the countdown
        ball = engine.findWithTag("Football");
        ASSERT_NE(ball, nullptr);
    }
};

} // namespace

TEST_F(FootballFixture, TheCarKicksTheBallAndItRollsOn) {
    const Vec3 start = ball->position();
    // Eight units behind the ball at 12 units a second, the car arrives after about 0.7 s, leaving
    // the rest of the 1.5 s for the ball to roll.
    car->setPosition(start - Vec3(0.0f, 0.0f, 8.0f) + Vec3(0.0f, 0.3f, 0.0f));
    car->setRotation(Quat(1, 0, 0, 0));
    car->getComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 12.0f});
    run(1.5f);
    EXPECT_TRUE(ball->activeSelf()) << "a football stays in play";
    EXPECT_GT(glm::length(ball->position() - start), 2.0f) << "the car pushed the ball away";
}

TEST_F(FootballFixture, ABallThatRollsIntoAFailZoneDisappears) {
    SceneObject* failZones = nullptr;
    for (SceneObject* root : engine.findObjectsWithTag("Level"))
        failZones = root->findChild("FailZones");
    ASSERT_TRUE(failZones && failZones->childCount() > 0);
    ball->setPosition(failZones->child(0)->position());
    run(0.5f);
    EXPECT_FALSE(ball->activeSelf());
}
