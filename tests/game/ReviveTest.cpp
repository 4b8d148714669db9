/*
 * Checks what a fall costs and how the car comes back: free continues, the video offer, mission
 * failure, free roam and the respawn position. Tests call load() first, usually pass a save point,
 * then hand a collider to a fail zone's onTriggerEnter, so no real fall is needed. From there they
 * follow GamePlayManager: its lives, its panels, and `istart`, which is false while the offer and
 * the respawn countdown last. Many waits stop just before and just after a delay to pin down its
 * length.
 */
#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "driving/GetPoints.h"
#include "driving/LevelFailed.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiText.h"

#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

// The real driving scene after its countdown, with a fail zone and a save point of our own.
struct ReviveFixture : skyramp::testing::DrivingSceneFixture {
    Collider* carCollider = nullptr;

    // The mode is stored before the level loads, while the lives are written afterwards because
    // `gm` belongs to the loaded scene. Nothing else here can be used before this has run.
    void load(bool freeRoam, int lives) {
        saved::set(keys::FreeMode, freeRoam ? 1 : 0);
        loadLevel(1);
        gm->PlayerHealth = lives;
        carCollider = car->getComponent<Collider>();
        run(7.5f);
    }
    // Placed far below the road, so that nothing touches it by itself; it acts only when a test
    // calls onTriggerEnter. The free-roam kind is returned through its base type.
    LevelFailed& failZone(bool freeRoam) {
        SceneObject& o = engine.createObject("TestFailZone");
        o.setPosition({0, -400, 0});
        if (freeRoam)
            return *o.addComponent<LevelFailedFreeMode>();
        return *o.addComponent<LevelFailed>();
    }
    // Hands the save point's own collider to GetPoints, so the point counts as passed wherever the
    // car happens to be.
    void passSavePoint(Vec3 at, float yaw) {
        SceneObject& point = engine.createObject("TestSavepoint");
        point.setTag("Savepoint");
        point.setPosition(at);
        point.setEulerAngles({0, yaw, 0});
        auto* box = point.addComponent<BoxCollider>();
        box->setTrigger(true);
        GetPoints::instance->onTriggerEnter(*box);
    }
    // A null object counts as hidden, and so does an active one under a hidden parent.
    bool shown(SceneObject* o) const { return o && o->activeInHierarchy(); }
};

} // namespace

TEST_F(ReviveFixture, ThreeLivesGiveTwoFreeContinuesThenTheVideoOffer) {
    load(false, 3);
    passSavePoint({2, 101, 50}, 30);
    LevelFailed& zone = failZone(false);
    // Lives go 3, 2, 1, 0. The falls that leave 2 and 1 offer the free continue; the one that
    // leaves 0 offers the video.
    for (int fall = 1; fall <= 3; ++fall) {
        zone.onTriggerEnter(*carCollider);
        EXPECT_TRUE(shown(gm->OneMoreChancePanel));
        EXPECT_FALSE(gm->istart);
        EXPECT_TRUE(gm->Loader->getComponent<Rigidbody>()->isKinematic()) << "frozen while the offer shows";
        if (fall < 3) {
            EXPECT_EQ(gm->PlayerHealth, 3 - fall);
            EXPECT_EQ(gm->ReviveText->text, "TAKE ONE MORE CHANCE . . . ");
            EXPECT_TRUE(shown(gm->ReviveContinue));
            EXPECT_FALSE(shown(gm->ReviveWatchAD));
            gm->onemorecontinuebtn();
            // Longer than the 3.75 s respawn countdown, so the car is driving again before the
            // next fall.
            run(4.0f);
            EXPECT_TRUE(gm->istart) << "the timer resumes after the respawn countdown";
            EXPECT_FALSE(gm->Loader->getComponent<Rigidbody>()->isKinematic());
        } else {
            EXPECT_EQ(gm->PlayerHealth, 0);
            EXPECT_EQ(gm->ReviveText->text, "WATCH VIDEO AD TO TAKE ONE MORE CHANCE . . .");
            EXPECT_TRUE(shown(gm->ReviveWatchAD));
            EXPECT_FALSE(shown(gm->ReviveContinue));
        }
    }
}

TEST_F(ReviveFixture, OneLifeShowsTheVideoOfferAtOnceAndTheRewardRevives) {
    load(false, 1);
    passSavePoint({2, 101, 50}, 0);
    failZone(false).onTriggerEnter(*carCollider);
    EXPECT_EQ(gm->PlayerHealth, 0);
    EXPECT_TRUE(shown(gm->ReviveWatchAD));
    gm->ReviveWatchADBtn();
    EXPECT_EQ(gm->ADLoadingText->text, "LOADING AD . . .");
    // Counted from the press, the text shows "3" at 2.5 s, and the reward is given at 5.3 s, after
    // the video has been asked for.
    run(2.5f);
    EXPECT_EQ(gm->ADLoadingText->text, "3");
    run(2.8f); // the video is asked for 5 s after the press
    const float timeLeft = gm->mytime;
    gm->ReviveRewardFun(); // the advertising manager's reward
    EXPECT_EQ(gm->ADLoadingText->text, "WATCH AD");
    EXPECT_FALSE(shown(gm->OneMoreChancePanel));
    // At 3.6 s the countdown is still running, at 4.0 s it is over.
    run(3.6f);
    EXPECT_FALSE(gm->istart);
    EXPECT_FLOAT_EQ(gm->mytime, timeLeft) << "the clock stands still through the offer and the countdown";
    run(0.4f);
    EXPECT_TRUE(gm->istart);
}

TEST_F(ReviveFixture, AFallBeforeAnySavePointFailsTheMissionAndCrashesThreeSecondsLater) {
    load(false, 3);
    failZone(false).onTriggerEnter(*carCollider);
    EXPECT_TRUE(shown(gm->status));
    EXPECT_EQ(gm->StatusText->text, "MISSION FAIL");
    EXPECT_EQ(gm->StatusText->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(gm->gameover);
    // Without a save point there is nowhere to come back to, so the fall ends the mission and no
    // life is taken.
    EXPECT_EQ(gm->PlayerHealth, 3);
    EXPECT_FALSE(shown(gm->OneMoreChancePanel));
    // The results are still hidden at 2.9 s and shown at 3.1 s, which pins the delay to about
    // three seconds.
    run(2.9f);
    EXPECT_FALSE(shown(gm->gamestatuscanvas));
    run(0.2f);
    EXPECT_TRUE(shown(gm->gamestatuscanvas));
    EXPECT_EQ(saved::get(keys::GameOver), "Crash");
}

TEST_F(ReviveFixture, FreeRoamAlwaysOffersTheFreeContinue) {
    load(true, 1);
    passSavePoint({0, 2, 10}, 0);
    LevelFailed& zone = failZone(true);
    // On a mission the single life would be gone after the first fall; here it is still 1 after
    // three.
    for (int fall = 0; fall < 3; ++fall) {
        zone.onTriggerEnter(*carCollider);
        EXPECT_TRUE(shown(gm->ReviveContinue));
        EXPECT_EQ(gm->PlayerHealth, 1);
        gm->onemorecontinuebtn();
        run(4.0f);
    }
}

// On the save point's own position (not where the car was when it passed), facing along the
// road there however the save point is turned.
TEST_F(ReviveFixture, RespawnPutsTheCarOnTheSavePointAlongTheRoadAndDoesNothingWithoutLives) {
    load(false, 2);
    const auto& line = gm->levels[size_t(gm->levelpref - 1)].roadLine;
    ASSERT_GE(line.size(), 2u);
    // Half a unit to the side of the line and half a unit above it, so a car put on the road line
    // itself would not pass the position check.
    const Vec3 at = line[line.size() / 2] + Vec3(0.5f, 0.5f, 0.0f);
    Vec3 road{0.0f};
    float nearest = 1e30f;
    // Takes the segment whose midpoint is nearest as the road's direction there, with the height
    // left out so that a slope does not tilt the expected heading.
    for (size_t i = 0; i + 1 < line.size(); ++i)
        if (float d = glm::distance(at, (line[i] + line[i + 1]) * 0.5f); d < nearest) {
            nearest = d;
            road = glm::normalize(Vec3(line[i + 1].x - line[i].x, 0.0f, line[i + 1].z - line[i].z));
        }
    for (float turned : {0.0f, 45.0f, -30.0f}) {
        SCOPED_TRACE(turned);
        passSavePoint(at, turned);
        gm->Loader->setPosition({0, 101, 10}); // somewhere else now
        gm->RespwanPlayerBtn();
        EXPECT_NEAR(glm::distance(gm->Loader->position(), at), 0.0f, 1e-3);
        // A dot product above 0.99 allows about 8 degrees. A car that took over the save point's
        // own turn would be 30 or 45 degrees off and fail.
        EXPECT_GT(glm::dot(gm->Loader->forward(), road), 0.99f);
    }
    EXPECT_EQ(gm->PlayerHealth, 2) << "the button takes no life";

    // With no lives left the button must leave the car where it was just put, at z = 10.
    gm->PlayerHealth = 0;
    gm->Loader->setPosition({0, 101, 10});
    gm->RespwanPlayerBtn();
    EXPECT_NEAR(gm->Loader->position().z, 10.0f, 1e-3);
}

TEST_F(ReviveFixture, AFootballRollingIntoAFailZoneDisappears) {
    load(false, 3);
    SceneObject& ball = engine.createObject("Ball");
    // The tag tells the zone that this is a ball and not the car.
    ball.setTag("Football");
    auto* box = ball.addComponent<BoxCollider>();
    failZone(false).onTriggerEnter(*box);
    EXPECT_FALSE(ball.activeSelf());
}

// A fall inside a stunt zone: the revive drives at normal speed behind the car, and its
// countdown takes its 3.75 s.
TEST_F(ReviveFixture, AReviveFromInsideAStuntZoneRunsAtTimeScaleOne) {
    load(false, 3);
    passSavePoint({3, 101.5f, 60}, 0);
    // Set after the save point and before the fall, so the revive itself has to bring it back to
    // 1. At 0.4 a countdown in game time would take 3.75 / 0.4, about 9.4 s, and the controls
    // would still be hidden at the last check.
    engine.time().setTimeScale(0.4f); // as a stunt zone's entry leaves it
    failZone(false).onTriggerEnter(*carCollider);
    ASSERT_TRUE(shown(gm->OneMoreChancePanel));
    gm->onemorecontinuebtn();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    run(3.6f);
    EXPECT_FALSE(shown(gm->controlpanel));
    run(0.3f);
    EXPECT_TRUE(shown(gm->controlpanel)) << "back to driving after 3.75 s";
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}
