/*
 * Drives shipped cars through a simulated world and checks speed, steering, braking, wheel
 * contacts, a ramp jump, trigger events and repeatability. The tests write controls such as
 * throttle and steering on the controller, advance the world by seconds or single steps, then read
 * the results back from the controller, its body and its wheels. Controls keep their value until
 * written again, so a later phase of a test still runs with whatever an earlier one set.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "VehicleTestTrack.h"

using namespace skyramp;
using namespace skyramp::test;

namespace {

// The test framework builds a new fixture for each test, so throttle, top speed or a frozen body
// never carry over from one test to the next.
struct FlatTrack : ::testing::Test {
    FlatTrack() {
        w.ground(0.0f, Vec3(3000, 2, 3000));
        car = &spawnCar(w, shippedVehicle("Car0"));
        w.seconds(1.0f); // settle on the springs
    }
    SceneObject& carObject() { return car->gameObject(); }
    PhysicsTestWorld w;
    CarController* car;
};

} // namespace

TEST_F(FlatTrack, AcceleratesUnderThrottleAndReportsItsSpeedInKmh) {
    ASSERT_EQ(car->wheelsOnGround(), 4);
    car->throttle = 1.0f;
    w.seconds(3.0f);
    EXPECT_GT(car->currentSpeed, 40.0f);

    // Over one more second the car covers about its speed in km/h divided by 3.6 metres.
    const float before = car->currentSpeed;
    const Vec3 from = carObject().position();
    w.seconds(1.0f);
    const float metres = glm::length(carObject().position() - from);
    EXPECT_GT(car->currentSpeed, before);
    // The mean of the two speeds stands in for the average over the second. Going from 50 to 70
    // km/h, for example, should cover about 60 / 3.6 = 16.7 m.
    EXPECT_NEAR(metres * 3.6f, 0.5f * (before + car->currentSpeed), 3.0f);
    // forwardSpeed() is in metres per second while currentSpeed is in km/h; the two agree only
    // while the car has no sideways motion.
    EXPECT_NEAR(car->forwardSpeed() * 3.6f, car->currentSpeed, 0.5f) << "straight ahead";
}

TEST_F(FlatTrack, StaysUnderItsTopSpeedAndStopsUnderBrake) {
    car->throttle = 1.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 900; ++i) { // 30 s
        w.steps(1);
        // Sampled after every step, so that even a single step above the limit fails the test.
        fastest = std::max(fastest, car->currentSpeed);
    }
    EXPECT_GT(fastest, car->topSpeed - 10.0f) << "it gets close";
    EXPECT_LE(fastest, car->topSpeed);

    car->throttle = 0.0f;
    car->brake = 1.0f;
    float slowest = car->currentSpeed;
    for (int i = 0; i < 300 && slowest > 1.0f; ++i) {
        w.steps(1);
        slowest = std::min(slowest, car->currentSpeed);
    }
    EXPECT_LT(slowest, 1.0f) << "stopped within ten seconds";
}

TEST_F(FlatTrack, TopSpeedCanBeChangedWhileDriving) {
    car->throttle = 1.0f;
    car->topSpeed = 60.0f;
    w.seconds(10.0f);
    EXPECT_GT(car->currentSpeed, 50.0f);
    EXPECT_LE(car->currentSpeed, 60.0f);
    car->topSpeed = 120.0f;
    w.seconds(5.0f);
    // More than the old limit of 60, which shows that the raised limit took effect without a
    // restart.
    EXPECT_GT(car->currentSpeed, 80.0f);
}

TEST_F(FlatTrack, SteersRightForPositiveSteeringAndLeftForNegative) {
    car->throttle = 0.6f;
    car->steering = 1.0f;
    w.seconds(2.0f);
    EXPECT_GT(carObject().position().x, 1.0f);
    // The car starts out facing +z, and a positive turn about the y axis swings that heading
    // towards +x, the car's right.
    EXPECT_GT(car->body()->angularVelocity().y, 0.2f) << "yawing to the right";
    EXPECT_GT(car->wheel(WheelPosition::FrontLeft)->steerAngle(), 5.0f);
    car->steering = -1.0f;
    w.seconds(2.0f);
    EXPECT_LT(car->body()->angularVelocity().y, -0.2f) << "yawing to the left";
    EXPECT_LT(car->wheel(WheelPosition::FrontRight)->steerAngle(), -5.0f);
}

TEST_F(FlatTrack, AFrozenCarDoesNotMoveUnderThrottleAndDrivesAgainWhenReleased) {
    auto* body = car->body();
    body->freeze();
    car->throttle = 1.0f;
    const Vec3 at = carObject().position();
    w.seconds(2.0f);
    EXPECT_EQ(carObject().position(), at);
    EXPECT_EQ(car->currentSpeed, 0.0f);
    EXPECT_EQ(car->wheelsOnGround(), 4) << "the wheels still see the ground";

    // The throttle is still at full from before, so releasing the body is all it takes to drive
    // off.
    body->release();
    w.seconds(2.0f);
    EXPECT_GT(glm::length(carObject().position() - at), 3.0f);
}

TEST_F(FlatTrack, WheelContactsFollowTheGround) {
    EXPECT_TRUE(car->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(car->wheel(WheelPosition::RearLeft)->getGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    carObject().setPosition(Vec3(0, 30, 0)); // lifted by code
    w.steps(1);
    EXPECT_EQ(car->wheelsOnGround(), 0);
    EXPECT_FALSE(car->wheel(WheelPosition::FrontRight)->getGroundHit(hit));
}

TEST_F(FlatTrack, ASpeedWrittenByARuleIsOverwrittenAtTheNextStep) {
    // currentSpeed is a result, not a control: the car stands still without throttle, so one step
    // must replace the 300 with nearly zero.
    car->currentSpeed = 300.0f;
    w.steps(1);
    EXPECT_LT(car->currentSpeed, 1.0f);
}

TEST(CarOnRamp, ClimbsLeavesTheGroundAndLands) {
    PhysicsTestWorld w;
    w.ground(0.0f, Vec3(60, 2, 1000));
    // A ramp 14 m wide rising 5 m over 20 m, starting 40 m ahead.
    SceneObject& ramp = w.engine.createObject("Ramp");
    ramp.setPosition(Vec3(0, 0, 40));
    // Two triangles form one sloping sheet of about 14 degrees. It has no back or sides, and its
    // upper edge lies at z = 40 + 20 = 60, the value the loop below compares with.
    ramp.addComponent<MeshCollider>()->setTriangles(
        {{-7, 0, 0}, {-7, 5, 20}, {7, 5, 20}, {-7, 0, 0}, {7, 5, 20}, {7, 0, 0}});
    CarController& car = spawnCar(w, shippedVehicle("Car3"));
    w.seconds(1.0f);
    car.throttle = 1.0f;

    float highest = 0.0f;
    int airborneSteps = 0;
    bool landed = false;
    for (int i = 0; i < 600 && !landed; ++i) {
        w.steps(1);
        const float y = car.gameObject().position().y;
        highest = std::max(highest, y);
        // Counting starts only past the ramp's end, so a hop on the way up is not taken for the
        // jump.
        if (car.wheelsOnGround() == 0 && car.gameObject().position().z > 60.0f)
            ++airborneSteps;
        // Needs an airborne step first; otherwise a car that merely rolled past z = 60 on four
        // wheels would count as landed.
        landed = airborneSteps > 0 && car.wheelsOnGround() == 4 && car.gameObject().position().z > 60.0f;
    }
    EXPECT_GT(highest, 5.0f) << "it climbed past the ramp's top";
    EXPECT_GT(airborneSteps, 5) << "it flew off the end";
    EXPECT_TRUE(landed);
    w.seconds(2.0f);
    EXPECT_GT(car.gameObject().up().y, 0.9f) << "still on its wheels";
    EXPECT_EQ(car.wheelsOnGround(), 4);
}

TEST(CarThroughTrigger, EveryComponentOfTheCarAndTheTriggerGetEnterStayExitInOrder) {
    PhysicsTestWorld w;
    w.ground(0.0f, Vec3(60, 2, 400));
    SceneObject& zone = w.engine.createObject("Zone");
    zone.setTag("circle");
    zone.setPosition(Vec3(0, 1.5f, 40));
    auto* box = zone.addComponent<BoxCollider>();
    box->setSize(Vec3(10, 3, 4));
    box->setTrigger(true);
    auto* zoneLog = zone.addComponent<ContactLog>();

    CarController& car = spawnCar(w, shippedVehicle("Car0"));
    // Two logs on one object show that an event goes to each component and not just to the first
    // one found.
    auto* first = car.gameObject().addComponent<ContactLog>();
    auto* second = car.gameObject().addComponent<ContactLog>();
    w.seconds(1.0f);
    car.throttle = 1.0f;
    w.seconds(8.0f);

    for (ContactLog* log : {zoneLog, first, second}) {
        EXPECT_EQ(log->sequence(), "enter stay exit") << log->gameObject().name();
        ASSERT_GE(log->entries.size(), 3u);
        const int64_t enter = log->entries.front().step;
        const int64_t exit = log->entries.back().step;
        // Enter and exit take a step each and the steps between are stays: entering at step 100
        // and leaving at 110 gives 9.
        EXPECT_EQ(log->count("stay"), size_t(exit - enter - 1)) << "a stay on every step inside";
    }
    EXPECT_EQ(first->entries.front().other, "Zone");
    EXPECT_EQ(zoneLog->entries.front().other, car.gameObject().name());
    EXPECT_EQ(first->entries.front().step, second->entries.front().step);
}

namespace {
// Builds its own world on each call, so nothing but the scripted inputs can shape the result. The
// eight seconds mix throttle, steering both ways, hand brake and drifting to involve much of the
// car's handling.
Vec3 scriptedRun() {
    PhysicsTestWorld w;
    w.ground(0.0f, Vec3(600, 2, 600));
    w.box("Crate", Vec3(3, 0.5f, 30));
    CarController& car = spawnCar(w, shippedVehicle("Car7"));
    car.throttle = 1.0f;
    w.seconds(3.0f);
    car.steering = 0.7f;
    car.handbrake = 0.5f;
    w.seconds(2.0f);
    car.steering = -1.0f;
    car.handbrake = 0.0f;
    car.drifting = true;
    w.seconds(3.0f);
    return car.gameObject().position();
}
} // namespace

TEST(CarDeterminism, TwoRunsWithTheSameInputsEndAtTheSamePlace) {
    const Vec3 a = scriptedRun();
    const Vec3 b = scriptedRun();
    EXPECT_GT(glm::length(a), 20.0f) << "the run went somewhere";
    // Compared exactly, with no tolerance, because the same inputs must give the same
    // floating-point results. The length check above rules out two cars that agree only because
    // neither moved.
    EXPECT_EQ(a, b);
}
