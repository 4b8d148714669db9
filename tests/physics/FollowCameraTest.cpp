/*
 * Drives a real car on flat ground and checks where FollowCamera ends up relative to it. The
 * fixture builds ground, car and camera and lets them settle for a second; each test then changes
 * the car, the target or a camera setting, runs more frames and measures again. Because the camera
 * eases towards its place, a test has to let time pass before it compares distances.
 */
#include <gtest/gtest.h>

#include "VehicleTestTrack.h"
#include "platform/vehicle/FollowCamera.h"

using namespace skyramp;
using namespace skyramp::test;

namespace {
// Shared scene for the tests. The order matters: the car must exist before it can be made the
// camera's target.
struct ChaseView : ::testing::Test {
    ChaseView() {
        w.ground(0.0f, Vec3(2000, 2, 2000));
        car = &spawnCar(w, shippedVehicle("Car0"), Vec3(0.0f), 90.0f); // heading +X
        camera = w.engine.createObject("Camera").addComponent<FollowCamera>();
        camera->setTarget(&car->gameObject());
        w.seconds(1.0f);
    }
    // Where the camera sits relative to the car, along the ground behind it and above it.
    float behind() const {
        // Height is left out because it is compared with camera->height separately.
        Vec3 d = car->gameObject().position() - camera->gameObject().position();
        return glm::length(Vec3(d.x, 0.0f, d.z));
    }
    PhysicsTestWorld w;
    // Both pointers refer to components living in w's engine, so behind() must not be used after
    // the car is destroyed.
    CarController* car;
    FollowCamera* camera;
};
} // namespace

TEST_F(ChaseView, SitsBehindAndAboveTheCarLookingAtIt) {
    car->throttle = 0.5f;
    w.seconds(3.0f);
    car->throttle = 0.0f;
    car->brake = 1.0f;
    // The limit of 200 steps keeps a car that never slows down from hanging the test.
    for (int i = 0; i < 200 && car->currentSpeed > 0.5f; ++i)
        w.steps(1);
    car->brake = 0.0f; // held longer, the brake would reverse
    w.seconds(3.0f);   // stopped: the eased camera catches up
    const SceneObject& cam = camera->gameObject();
    EXPECT_NEAR(behind(), camera->distance, 0.1f);
    EXPECT_NEAR(cam.position().y - car->gameObject().position().y, camera->height, 0.1f);
    EXPECT_LT(cam.position().x, car->gameObject().position().x) << "behind a car heading +X";
    // The camera aims lookHeight above the car's origin. A dot product above 0.999 allows an error
    // of about 2.5 degrees.
    const Vec3 toCar =
        glm::normalize(car->gameObject().position() + Vec3(0, camera->lookHeight, 0) - cam.position());
    EXPECT_GT(glm::dot(cam.forward(), toCar), 0.999f);
}

TEST_F(ChaseView, DistanceChangesMoveTheCameraBack) {
    camera->distance = 8.0f;
    w.seconds(2.0f);
    EXPECT_NEAR(behind(), 8.0f, 0.1f);
}

TEST_F(ChaseView, StaysPutWhenTheCarIsClearedOrTheBehaviourIsOff) {
    car->throttle = 1.0f;
    camera->clearTarget();
    const Vec3 at = camera->gameObject().position();
    w.seconds(2.0f);
    EXPECT_EQ(camera->gameObject().position(), at);
    EXPECT_GT(behind(), 15.0f) << "the car drove away from it";

    camera->setTarget(&car->gameObject());
    camera->followBehaviour = false;
    const Vec3 still = camera->gameObject().position();
    w.seconds(1.0f);
    EXPECT_EQ(camera->gameObject().position(), still);
    camera->followBehaviour = true;
    w.seconds(1.0f);
    EXPECT_NE(camera->gameObject().position(), still);
}

TEST_F(ChaseView, ForgetsADestroyedCar) {
    // clearTarget is not called here: the camera has to drop the target by itself.
    w.engine.destroy(&car->gameObject());
    w.steps(2);
    EXPECT_EQ(camera->target(), nullptr);
}
