#include <gtest/gtest.h>

#include <cmath>

#include "core/DrivingLine.h"
#include "driving/WrongWay.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DriverInput.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct WrongWayFixture : skyramp::testing::DrivingSceneFixture {
    SceneObject* notice = nullptr;

    void start() {
        loadLevel(1);
        run(7.5f); // the countdown
        ASSERT_TRUE(gm->controlpanel->activeInHierarchy());
        SceneObject* hud = engine.find("HudCanvas");
        ASSERT_NE(hud, nullptr);
        notice = hud->findChild("WrongWayBox");
        ASSERT_NE(notice, nullptr);
    }
    // Puts the car, standing, on the middle of the driving line, facing along it or back.
    void placeOnLine(bool facingBack) {
        const std::vector<Vec3>& line = *gm->drivingLine();
        const size_t i = line.size() / 2;
        Vec3 along = line[i + 1] - line[i];
        along.y = 0.0f;
        float yaw = std::atan2(along.x, along.z) + (facingBack ? float(M_PI) : 0.0f);
        car->setPosition(line[i] + Vec3(0.0f, 0.6f, 0.0f));
        car->setRotation(Quat(Vec3(0.0f, yaw, 0.0f)));
        auto* body = car->getComponent<Rigidbody>();
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
    RawDriverInput& pedals() { return engine.system<VehicleInputSystem>()->raw; }
    bool shown() const { return notice->activeInHierarchy(); }
};

} // namespace

// Driving against the driving line for two seconds shows "WRONG WAY", forwards into the wrong
// way or reversing back along the road alike; turning round takes it away at once.
TEST_F(WrongWayFixture, ShownAfterTwoSecondsAgainstTheLineAndGoneOnceTurnedRound) {
    struct Case {
        const char* what;
        bool facingBack;
        bool reverse;
    };
    for (const Case& c :
         {Case{"facing back with the gas held", true, false}, Case{"reversing down the road", false, true}}) {
        SCOPED_TRACE(c.what);
        start();
        EXPECT_EQ(notice->findChild("WrongWayText")->getComponent<UiText>()->text, "WRONG WAY");
        placeOnLine(c.facingBack);
        pedals().gasButton = !c.reverse;
        pedals().brakeButton = c.reverse;
        run(1.5f);
        EXPECT_FALSE(shown()) << "not yet: it may be turning round";
        run(2.5f); // reversing, the car takes a while to get going
        EXPECT_TRUE(shown());
        pedals() = RawDriverInput{};
        placeOnLine(false);
        pedals().gasButton = true;
        run(0.5f);
        EXPECT_FALSE(shown()) << "driving along the line again";
        pedals() = RawDriverInput{};
    }
}

TEST_F(WrongWayFixture, NeverShownDrivingAlongTheLine) {
    start();
    placeOnLine(false);
    pedals().gasButton = true;
    for (int i = 0; i < 8; ++i) {
        run(0.5f);
        EXPECT_FALSE(shown());
    }
}

TEST(DrivingLine, TheNearestPlaceTellsALoopFromTheRoadBeneathIt) {
    // A straight road along +Z and, 10 m above its middle, a stretch running back along -Z.
    const std::vector<Vec3> line{{0, 0, 0}, {0, 0, 50}, {0, 10, 50}, {0, 10, 20}};
    const LinePlace low = nearestOnLine(line, {0.5f, 0.3f, 30.0f});
    EXPECT_EQ(low.segment, 0u);
    EXPECT_NEAR(low.along.z, 1.0f, 1e-5f);
    const LinePlace high = nearestOnLine(line, {0.5f, 9.8f, 30.0f});
    EXPECT_EQ(high.segment, 2u);
    EXPECT_NEAR(high.along.z, -1.0f, 1e-5f);
    EXPECT_NEAR(high.distance, std::sqrt(0.25f + 0.04f), 1e-4f);
}

TEST(DrivingLine, TheSearchOfARepeatedLineAnswersAsThePlainSearch) {
    // A climbing spiral of 400 points (long enough for many runs, with turns above each other),
    // asked about from points near and far, on vertices and between, then a changed line.
    std::vector<Vec3> line;
    for (int i = 0; i < 400; ++i) {
        const float a = 0.05f * float(i);
        line.push_back({40.0f * std::cos(a), 0.4f * float(i), 40.0f * std::sin(a)});
    }
    LineSearch search;
    const std::vector<Vec3> points{line[0],         line[17],         line[399],
                                   {0, 0, 0},       {40, 80, 0},      {-41, 3, 2},
                                   {300, -50, 300}, {10.5f, 60, -33}, (line[40] + line[41]) * 0.5f};
    auto same = [&](const Vec3& p) {
        const LinePlace plain = nearestOnLine(line, p);
        const LinePlace fast = search.nearest(line, p);
        EXPECT_EQ(fast.segment, plain.segment);
        EXPECT_EQ(fast.point, plain.point);
        EXPECT_EQ(fast.along, plain.along);
        EXPECT_EQ(fast.distance, plain.distance);
    };
    for (const Vec3& p : points)
        same(p);
    for (Vec3& q : line)
        q.y = -q.y; // the same vector, other ends: the search is made again
    for (const Vec3& p : points)
        same(p);
}
