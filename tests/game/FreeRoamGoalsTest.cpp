#include <gtest/gtest.h>

#include <regex>

#include "core/RunTimes.h"
#include "core/SavedState.h"
#include "driving/RoamGoals.h"
#include "game/DrivingSceneFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/disableRagdoll.h"

using namespace skyramp;

namespace {

// The open map in the real driving scene, the countdown done; the car is moved by the test,
// frame by frame, as if driven.
struct FreeRoamGoals : skyramp::testing::DrivingSceneFixture {
    RoamGoals* goals = nullptr;
    Rigidbody* body = nullptr;

    void open() {
        // The jungle, whose trees stand closest round the roads and the stunt park.
        saved::set(keys::LocationMode, 1);
        saved::set(keys::FreeMode, 1);
        loadLevel(1);
        ASSERT_NE(car, nullptr);
        run(5.5f);
        goals = RoamGoals::instance;
        ASSERT_NE(goals, nullptr);
        body = car->getComponent<Rigidbody>();
        body->setKinematic(true);
    }
    // Moves the car along the points at `speed` m/s, one frame at a time, calling `each` after
    // every frame.
    void drive(const std::vector<Vec3>& points, float speed, const std::function<void()>& each = {}) {
        const float dt = 1.0f / 60;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i] + Vec3(0, 0.6f, 0), b = points[i + 1] + Vec3(0, 0.6f, 0);
            const int steps = std::max(1, int(glm::distance(a, b) / (speed * dt)));
            for (int s = 1; s <= steps; ++s) {
                car->setPosition(glm::mix(a, b, float(s) / float(steps)));
                engine.runFrame(dt);
                if (each)
                    each();
            }
        }
    }
    // The trial's rings with a run-up before the first and a run-out after the last.
    static std::vector<Vec3> through(const RoamTrial& trial) {
        std::vector<Vec3> path = trial.rings;
        const Vec3 in = glm::normalize(path[1] - path[0]);
        const Vec3 out = glm::normalize(path.back() - path[path.size() - 2]);
        path.insert(path.begin(), path.front() - in * 30.0f);
        path.push_back(path.back() + out * 30.0f);
        return path;
    }
    static float length(const std::vector<Vec3>& rings) {
        float sum = 0.0f;
        for (size_t i = 0; i + 1 < rings.size(); ++i)
            sum += glm::distance(rings[i], rings[i + 1]);
        return sum;
    }
    int tokensFound() const { return goals->tokensFound(); }
    int stuntCoinsPaid() const {
        int sum = 0;
        for (const RoamStunt& s : goals->stunts)
            sum += saved::get(keys::roamStuntDone(s.number)) == 1 ? s.coins : 0;
        return sum;
    }
    ~FreeRoamGoals() override { saved::set(keys::FreeMode, 0); }
};

} // namespace

// Each ring trial, driven through its rings at 60 m/s: it pays once, keeps its best time,
// and the HUD's timer shows the trial's clock while it runs and the session's otherwise.
TEST_F(FreeRoamGoals, EveryRingTrialPaysOnceAndKeepsItsBestTime) {
    open();
    ASSERT_EQ(goals->trials.size(), size_t(keys::kRoamTrials));
    const std::regex trialClock(R"(\d+:\d\d\.\d)"), sessionClock(R"(\d+:\d\d)");
    for (const RoamTrial& trial : goals->trials) {
        SCOPED_TRACE(trial.title);
        const int balance = saved::get(keys::TotalEarning), found = tokensFound(), points = gm->gamescore,
                  stunts = stuntCoinsPaid();
        bool ranShown = false;
        drive(through(trial), 60.0f, [&] {
            if (goals->runningTrial() == &trial && goals->trialSeconds() > 1.0f) {
                EXPECT_EQ(gm->timeRemaningtext->text, runTimeText(goals->trialSeconds()));
                ranShown = true;
            }
        });
        EXPECT_TRUE(ranShown) << "the trial ran, its clock on the HUD";
        EXPECT_EQ(goals->runningTrial(), nullptr) << "and finished";
        EXPECT_TRUE(std::regex_match(gm->timeRemaningtext->text, sessionClock)) << gm->timeRemaningtext->text;
        EXPECT_EQ(saved::get(keys::roamTrialDone(trial.number)), 1);
        const float best = saved::get(keys::roamTrialBest(trial.number));
        EXPECT_NEAR(best, length(trial.rings) / 60.0f, 0.6f);
        // The props, pickups and stunts on the way pay too (props a coin per ten points).
        const int pickups = 25 * (tokensFound() - found), props = gm->gamescore / 10 - points / 10;
        EXPECT_EQ(saved::get(keys::TotalEarning),
                  balance + trial.coins + pickups + props + stuntCoinsPaid() - stunts);
    }
    // Again, slower and then faster: the coins are not paid again; only a faster time is kept.
    const RoamTrial& sprint = goals->trials.front();
    const float first = saved::get(keys::roamTrialBest(sprint.number));
    const int balance = saved::get(keys::TotalEarning);
    drive(through(sprint), 30.0f);
    EXPECT_FLOAT_EQ(saved::get(keys::roamTrialBest(sprint.number)), first);
    drive(through(sprint), 90.0f);
    EXPECT_LT(saved::get(keys::roamTrialBest(sprint.number)), first * 0.8f);
    EXPECT_EQ(saved::get(keys::TotalEarning), balance) << "each trial pays once";
    std::string shown = "+"; // appended, not "+" + string: GCC 12 warns falsely on that at -O3
    shown += std::to_string(saved::get(keys::RoamCoins));
    EXPECT_EQ(gm->scoreText->text, shown + "$") << "the score line shows the coins this session earned";
}

// A ring passed out of order does nothing; a respawn half way abandons the trial.
TEST_F(FreeRoamGoals, ATrialCountsOnlyItsRingsInOrderAndNotAJumpAcrossTheMap) {
    open();
    const RoamTrial& sprint = goals->trials.front();
    std::vector<Vec3> skipping = {sprint.rings[0] - Vec3(0, 0, 30), sprint.rings[0],
                                  sprint.rings[0] + Vec3(30, 0, 20), sprint.rings.back() + Vec3(30, 0, -20),
                                  sprint.rings.back() + Vec3(0, 0, 30)};
    drive(skipping, 40.0f);
    EXPECT_EQ(goals->runningTrial(), &sprint) << "the last ring alone does not finish it";
    car->setPosition(sprint.rings[1] + Vec3(200, 0.6f, 0)); // put elsewhere, as a respawn does
    run(0.5f);
    EXPECT_EQ(goals->runningTrial(), nullptr);
    drive({sprint.rings[1] - Vec3(0, 0, 20), sprint.rings.back() + Vec3(0, 0, 20)}, 40.0f);
    EXPECT_EQ(saved::get(keys::roamTrialDone(sprint.number)), 0);
    EXPECT_FALSE(saved::has(keys::roamTrialBest(sprint.number).name));
}

// The clean run pays when the avenue is driven without knocking anyone over, not when someone
// is hit on the way; a hit pays its points as coins, a coin per ten.
TEST_F(FreeRoamGoals, TheCleanRunPaysOnlyWhenNobodyIsKnockedOver) {
    open();
    const RoamStunt* clean = nullptr;
    for (const RoamStunt& s : goals->stunts)
        if (s.kind == RoamStunt::Kind::CleanRun)
            clean = &s;
    ASSERT_NE(clean, nullptr);
    disableRagdoll* pedestrian = nullptr;
    for (SceneObject* o : engine.findObjectsWithTag("StickMan"))
        if (!pedestrian)
            pedestrian = o->getComponent<disableRagdoll>();
    ASSERT_NE(pedestrian, nullptr);
    const Vec3 half = glm::mix(clean->from, clean->to, 0.5f);
    drive({clean->from - Vec3(0, 0, 20), half}, 40.0f);
    const int coins = goals->sessionCoins();
    body->setKinematic(false);
    body->setVelocity({0, 0, 20});
    Collision hit;
    hit.gameObject = car;
    hit.rigidbody = body;
    pedestrian->onCollisionEnter(hit);
    body->setKinematic(true);
    EXPECT_EQ(goals->sessionCoins(), coins + disableRagdoll::kHitPoints / 10);
    drive({half, clean->to + Vec3(0, 0, 20)}, 40.0f);
    EXPECT_EQ(saved::get(keys::roamStuntDone(clean->number)), 0) << "someone was knocked over";
    const int balance = saved::get(keys::TotalEarning);
    drive({clean->to + Vec3(30, 0, 20), clean->from - Vec3(30, 0, 20), clean->from - Vec3(0, 0, 20),
           clean->to + Vec3(0, 0, 20)},
          60.0f);
    EXPECT_EQ(saved::get(keys::roamStuntDone(clean->number)), 1);
    EXPECT_GE(saved::get(keys::TotalEarning), balance + clean->coins);
}

// A pickup pays once: picked up, it is gone, and it stays gone in the next session.
TEST_F(FreeRoamGoals, APickupPaysOnceAndStaysPickedUp) {
    open();
    ASSERT_EQ(goals->tokens.size(), size_t(keys::kRoamTokens));
    const RoamToken token = goals->tokens[1];
    ASSERT_TRUE(token.look->activeSelf());
    const int balance = saved::get(keys::TotalEarning);
    drive({token.at - Vec3(0, 1.2f, 20), token.at - Vec3(0, 1.2f, -20)}, 20.0f);
    EXPECT_FALSE(token.look->activeSelf());
    EXPECT_EQ(saved::get(keys::roamTokenFound(token.number)), 1);
    EXPECT_EQ(saved::get(keys::TotalEarning), balance + token.coins);
    EXPECT_EQ(saved::get(keys::RoamCoins), token.coins);

    open(); // the next session
    EXPECT_FALSE(goals->tokens[1].look->activeSelf());
    EXPECT_TRUE(goals->tokens[2].look->activeSelf());
    drive({token.at - Vec3(0, 1.2f, 20), token.at - Vec3(0, 1.2f, -20)}, 20.0f);
    EXPECT_EQ(saved::get(keys::TotalEarning), balance + token.coins);
}

// The stunts, driven for real: the avenue's jump taken fast and slow, the stunt park's high
// ramp, the park's loop at a speed that makes it and at one that does not.
TEST_F(FreeRoamGoals, StuntChallengesPayForTheRealThingOnly) {
    struct Case {
        const char* what;
        RoamStunt::Kind kind;
        Vec3 from;
        float speed; // m/s, heading north
        float throttle;
        bool done;
    };
    const Case cases[] = {
        {"the avenue jump at 137 km/h", RoamStunt::Kind::LongestJump, {0, 1.2f, 150}, 38.0f, 1.0f, true},
        {"the avenue jump coasting at 72 km/h",
         RoamStunt::Kind::LongestJump,
         {0, 1.2f, 150},
         20.0f,
         0.0f,
         false},
        {"the high ramp", RoamStunt::Kind::BiggestAir, {-220, 1.2f, -380}, 32.0f, 1.0f, true},
        {"the avenue jump for air", RoamStunt::Kind::BiggestAir, {0, 1.2f, 150}, 38.0f, 1.0f, false},
        {"the loop at 108 km/h", RoamStunt::Kind::Loop, {-500, 1.2f, -620}, 30.0f, 1.0f, true},
        {"the loop at 72 km/h", RoamStunt::Kind::Loop, {-500, 1.2f, -620}, 20.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= keys::kRoamStunts; ++n)
            saved::remove(keys::roamStuntDone(n).name);
        open();
        const RoamStunt* stunt = nullptr;
        for (const RoamStunt& s : goals->stunts)
            if (s.kind == c.kind)
                stunt = &s;
        ASSERT_NE(stunt, nullptr);
        body->setKinematic(false);
        auto* controller = car->getComponent<CarController>();
        controller->useDeviceInput = false;
        car->setPosition(c.from);
        car->setEulerAngles({0, 0, 0});
        body->setVelocity({0, 0, c.speed});
        const int balance = saved::get(keys::TotalEarning);
        for (int f = 0; f < 10 * 60; ++f) {
            controller->throttle = c.throttle;
            engine.runFrame(1.0f / 60);
        }
        EXPECT_EQ(saved::get(keys::roamStuntDone(stunt->number)) == 1, c.done)
            << "longest jump " << goals->longestJump() << " m, biggest air " << goals->biggestAir() << " m";
        if (c.done) {
            EXPECT_GE(saved::get(keys::TotalEarning), balance + stunt->coins);
        }
    }
}
