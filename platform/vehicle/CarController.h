#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehicleData.h"
#include "platform/vehicle/WheelCollider.h"

namespace skyramp {

class Rigidbody;
namespace vehicle {
struct CarPhysics;
}

// Drives a car: a Rigidbody on the same object carried by the WheelCollider children's
// suspension rays (Bullet's raycast vehicle), with engine, brakes, hand brake and steering from
// `data`. The car's tree is made by buildCar (CarBuilder.h).
//
// Driver inputs are public fields. With useDeviceInput on (the player's car) the device input of
// VehicleInputSystem is copied into a field whenever that control changes, so a rule's or an
// autopilot's write holds until the driver moves that control; with it off only code drives.
class CarController : public Component, public PhysicsStepListener {
public:
    VehicleData data; // set before the car is created (by buildCar)

    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1; brings the car to a stop, then reverses
    float handbrake = 0.0f; // 0..1; locks the rear wheels and loosens their grip
    float steering = 0.0f;  // -1 full left .. +1 full right
    // The steering comes from buttons or keys (full lock or nothing), not from a tilt, wheel or
    // stick: a press then ramps in and turns less the faster the car goes.
    bool digitalSteering = false;
    bool useDeviceInput = true;
    // 0..1: how far the front wheels turn into a slide by themselves (0 = never).
    float counterSteering = 0.3f;
    bool drifting = false; // rear tyres grip less (data.tyres.driftGrip)
    bool cutGas = false;   // the engine gives no drive; brakes still work

    // km/h; the engine stops pushing at this speed. Starts at data.engine.topSpeed.
    float topSpeed = 0.0f;
    // km/h, the car's speed as of the last physics step. Code may write it; the next physics
    // step overwrites it.
    float currentSpeed = 0.0f;

    // Signed speed along the car's forward axis, m/s.
    float forwardSpeed() const;
    // km/h, the body's speed now, whatever code last wrote into currentSpeed: what a speed
    // readout shows.
    float measuredSpeed() const;
    // Whether any wheel, and how many wheels, touch the ground.
    bool isGrounded() const;
    int wheelsOnGround() const;
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    WheelCollider* wheel(WheelPosition position) const;
    Rigidbody* body() const { return body_; }
    // Whether the simulation carries this car yet (from its first physics step).
    bool simulated() const { return physics_ != nullptr; }

    CarController();
    ~CarController() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void beforeSimulation(float step) override;
    void afterSimulation(float step) override;
    void bodyRemoved(Rigidbody& body) override;

    // Used by the simulation each sub-step: sets drive, brakes, grip and steering.
    void applyControls(float dt);

private:
    void takeDeviceInput();
    bool createPhysics();
    void destroyPhysics();
    void refreshWheels();

    Rigidbody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::vector<WheelCollider*> wheels_;
    std::unique_ptr<vehicle::CarPhysics> physics_;
    std::optional<DriverInput> lastDevice_;
    float steerDegrees_ = 0.0f;
    float steerCommand_ = 0.0f; // the driver's steering after the buttons' ramp, -1..+1
};

} // namespace skyramp
