/*
 * Checks the object tree of a spawned car and the way its controls get their values. The tree
 * tests match wheel colliders, visible wheels and sound sources by name and index, then watch the
 * visible wheels roll and steer. The input tests feed raw device values to the input system and
 * compare what arrives on the controller with what code has written there.
 */
#include <gtest/gtest.h>

#include "VehicleTestTrack.h"
#include "platform/vehicle/VehicleSounds.h"

using namespace skyramp;
using namespace skyramp::test;

TEST(CarTree, HasNamedBodyWheelsAndOneSkidSourcePerWheel) {
    PhysicsTestWorld w;
    CarController& car = spawnCar(w, shippedVehicle("Car4"));
    SceneObject& root = car.gameObject();
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_NE(root.findChild(kCarBodyName), nullptr);

    ASSERT_EQ(car.wheels().size(), 4u);
    // The same index has to pick the same wheel in three places: the list of wheels, the collider
    // names and the model names.
    for (int i = 0; i < 4; ++i) {
        SceneObject* mount = root.findChild(std::string(kWheelCollidersName) + "/" + wheelColliderName(i));
        ASSERT_NE(mount, nullptr) << wheelColliderName(i);
        EXPECT_EQ(mount->getComponent<WheelCollider>(), car.wheels()[size_t(i)]);
        EXPECT_EQ(car.wheels()[size_t(i)]->model,
                  root.findChild(std::string(kWheelModelsName) + "/" + wheelModelName(i)));
    }

    SceneObject* sounds = root.findChild(kAllAudioSourcesName);
    ASSERT_NE(sounds, nullptr);
    // The skid sources share one name, so a lookup by name could not tell how many there are.
    int skids = 0;
    for (size_t i = 0; i < sounds->childCount(); ++i)
        skids += sounds->child(i)->name() == kSkidSoundName ? 1 : 0;
    EXPECT_EQ(skids, 4);
    EXPECT_NE(sounds->findChild(kEngineSoundName), nullptr);
}

TEST(CarTree, WheelModelsSpinAndSteerWithTheirWheels) {
    PhysicsTestWorld w;
    w.ground(0.0f, Vec3(400, 2, 400));
    CarController& car = spawnCar(w, shippedVehicle("Car0"));
    w.seconds(1.0f);
    SceneObject& front = *car.wheel(WheelPosition::FrontLeft)->model;
    SceneObject& rear = *car.wheel(WheelPosition::RearLeft)->model;
    EXPECT_NEAR(front.position().y, car.data.wheels.radius, 0.02f) << "the wheel sits on the road";

    car.throttle = 1.0f;
    car.steering = 1.0f;
    w.steps(3);
    const Quat rolled = rear.rotation();
    w.steps(1);
    EXPECT_GT(glm::angle(glm::inverse(rolled) * rear.rotation()), 0.05f) << "rolling";
    // The axle is the wheel's x axis. Taking out the car's own rotation leaves only the steering,
    // and rolling about the axle does not change it. Steered right, it points to (cos, 0, -sin),
    // so z below -0.05 means about 3 degrees or more.
    const Vec3 frontAim = glm::inverse(car.gameObject().rotation()) * (front.rotation() * Vec3(1, 0, 0));
    EXPECT_LT(frontAim.z, -0.05f) << "the front wheel's axle turns with the steering";
}

TEST(CarInput, DeviceInputDrivesThePlayersCarAndRuleWritesHoldUntilTheControlMoves) {
    PhysicsTestWorld w;
    auto& input = w.engine.addSystem<VehicleInputSystem>();
    w.ground(0.0f, Vec3(400, 2, 400));
    // Instantiated straight from the prefab, which has device input on; the cars from spawnCar in
    // the next test do not react to it.
    SceneObject* root = w.engine.instantiate(carPrefab(shippedVehicle("Car1")));
    CarController& car = *root->getComponent<CarController>();
    ASSERT_TRUE(car.useDeviceInput);
    w.seconds(1.0f);

    input.raw.keyThrottle = 1.0f;
    w.seconds(2.0f);
    EXPECT_EQ(car.throttle, 1.0f);
    EXPECT_GT(car.currentSpeed, 20.0f);

    // A value written by code lasts as long as the matching device value stays unchanged. The
    // input system must therefore pass on changes only, not copy its state at every step.
    car.handbrake = 1.0f; // a finish-line rule
    car.steering = -1.0f;
    w.steps(3);
    EXPECT_EQ(car.handbrake, 1.0f) << "the driver has not touched the hand brake";
    EXPECT_EQ(car.steering, -1.0f);
    input.raw.keySteer = 0.5f;
    w.steps(1);
    EXPECT_EQ(car.steering, 0.5f) << "the driver steers again";

    input.mode = ControllerMode::SteeringWheel;
    // With the key released, -0.25 can only have come from the on-screen wheel.
    input.raw.keySteer = 0.0f;
    input.raw.steeringWheel = -0.25f;
    w.steps(1);
    EXPECT_EQ(car.steering, -0.25f) << "the on-screen wheel of the chosen scheme";
}

TEST(CarInput, WithDeviceInputOffOnlyCodeDrives) {
    PhysicsTestWorld w;
    auto& input = w.engine.addSystem<VehicleInputSystem>();
    w.ground(0.0f, Vec3(400, 2, 400));
    CarController& car = spawnCar(w, shippedVehicle("Car1"));
    input.raw.keyThrottle = 1.0f;
    w.seconds(2.0f);
    EXPECT_EQ(car.throttle, 0.0f);
    EXPECT_LT(car.currentSpeed, 1.0f);
}

TEST(CarInput, CutGasStopsTheDriveAndDriftingLoosensTheRear) {
    PhysicsTestWorld w;
    w.ground(0.0f, Vec3(2000, 2, 2000));
    // All three are the same vehicle, so differences come from the flags alone, and they start far
    // enough apart not to meet.
    CarController& gripping = spawnCar(w, shippedVehicle("Car7"), Vec3(-200, 0, 0));
    CarController& drifting = spawnCar(w, shippedVehicle("Car7"), Vec3(200, 0, 0));
    CarController& cut = spawnCar(w, shippedVehicle("Car7"), Vec3(0, 0, -500));
    drifting.drifting = true;
    cut.cutGas = true;
    for (CarController* c : {&gripping, &drifting, &cut})
        c->throttle = 1.0f;
    w.seconds(4.0f);
    EXPECT_LT(cut.currentSpeed, 1.0f);
    for (CarController* c : {&gripping, &drifting})
        c->steering = 1.0f;
    w.seconds(1.5f);
    // Sideways speed relative to the car: the drifting one slides more.
    auto slide = [](CarController& c) {
        // The part of the velocity along the car's right side: a car facing +z and moving at (3,
        // 0, 10) slides at 3 m/s.
        return std::abs(glm::dot(c.body()->velocity(), c.gameObject().right()));
    };
    EXPECT_GT(slide(drifting), slide(gripping) + 1.0f);
}
