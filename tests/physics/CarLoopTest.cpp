/*
 * Sends a car round a full vertical loop and checks that it stays on its wheels and leaves in the
 * neighbouring lane. The ring is built as a triangle mesh, and a small steering function, called
 * before each step, works out from the car's position where the lane's middle is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "VehicleTestTrack.h"

using namespace skyramp;
using namespace skyramp::test;

namespace {

constexpr float kRadius = 12.0f;
constexpr float kWidth = 8.0f;
constexpr float kLoopZ = 100.0f;

// A loop as the levels build them: a ring that shifts sideways by its width over one turn, so
// the way out runs beside the way in.
void addLoop(PhysicsTestWorld& w) {
    constexpr int kSegments = 96;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    // Runs to kSegments inclusive: the last pair of points is 8 m to the side of the first, so the
    // ring cannot close by reusing it.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * glm::pi<float>() * float(i) / kSegments;
        // The angle starts at the bottom and first climbs the far side: a quarter turn gives (2,
        // 12, 12), half a turn the top at (4, 24, 0), a full turn (8, 0, 0).
        const Vec3 centre(kWidth * float(i) / kSegments, kRadius - kRadius * std::cos(a),
                          kRadius * std::sin(a));
        vertices.push_back(centre - Vec3(kWidth * 0.5f, 0, 0));
        vertices.push_back(centre + Vec3(kWidth * 0.5f, 0, 0));
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
        const uint32_t a = 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    SceneObject& loop = w.engine.createObject("Loop");
    loop.setPosition(Vec3(0, 0.01f, kLoopZ));
    loop.addComponent<MeshCollider>()->setTriangles(std::move(vertices), std::move(indices));
}

// Steers along the middle of the ring's lane, as a driver would.
float laneSteering(const CarController& car) {
    const Vec3 p = car.gameObject().position();
    // Inverts the formula in addLoop to get the angle from the bottom; the second half comes out
    // negative and is shifted into 0 to 2 pi.
    float around = std::atan2(p.z - kLoopZ, kRadius - p.y);
    if (around < 0.0f)
        around += 2.0f * glm::pi<float>();
    // Near the ground the angle says nothing useful: 100 m before the loop it would give a lane at
    // about x = 6. The side the car is on decides instead, giving lane 0 or 8.
    if (p.y < 1.0f)
        around = p.x > kWidth * 0.5f ? 2.0f * glm::pi<float>() : 0.0f;
    const float lane = kWidth * around / (2.0f * glm::pi<float>());
    // Steers towards the lane by 0.4 per metre of error, and the sideways velocity term damps the
    // swing.
    return std::clamp(0.4f * (lane - p.x) - 0.1f * car.body()->velocity().x, -1.0f, 1.0f);
}

} // namespace

TEST(CarInLoop, DrivesRoundOnItsWheelsWithoutTheBodyTouching) {
    PhysicsTestWorld w;
    w.ground(0.0f, Vec3(60, 2, 600));
    addLoop(w);
    CarController& car = spawnCar(w, shippedVehicle("Car3"));
    auto* contacts = car.gameObject().addComponent<ContactLog>();
    w.seconds(1.0f);
    car.throttle = 1.0f;

    bool upsideDown = false;
    for (int i = 0; i < 280; ++i) { // about 9 s
        car.steering = laneSteering(car);
        w.steps(1);
        upsideDown = upsideDown || car.gameObject().up().y < -0.9f;
    }
    EXPECT_TRUE(upsideDown) << "it went over the top";
    EXPECT_EQ(contacts->count("collision"), 0u) << "only the wheels touched the loop";
    const Vec3 p = car.gameObject().position();
    EXPECT_GT(p.z, kLoopZ + 20.0f) << "and came out the other side";
    EXPECT_NEAR(p.x, kWidth, 2.0f) << "in the lane beside the way in";
    EXPECT_GT(car.gameObject().up().y, 0.95f);
    EXPECT_EQ(car.wheelsOnGround(), 4);
}
