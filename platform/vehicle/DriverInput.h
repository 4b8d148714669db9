#pragma once
#include <glm/glm.hpp>

#include "platform/engine/EngineSystem.h"

namespace skyramp {

// On-screen control schemes of the vehicle package. The driving scene picks one from the
// player's setting; keyboard and gamepad always drive as well.
enum class ControllerMode { TouchButtons, Tilt, SteeringWheel, Joystick };

// What the input devices report this frame. The user interface's on-screen controls, the
// keyboard/gamepad mapping and the tilt sensor write here; nothing else reads devices.
struct RawDriverInput {
    // Touch buttons scheme (also the pedals of the tilt and steering-wheel schemes).
    bool gasButton = false;
    bool brakeButton = false;
    bool leftButton = false;
    bool rightButton = false;
    bool handbrakeButton = false;
    float steeringWheel = 0.0f; // -1 full left .. +1 full right, on-screen wheel
    float tilt = 0.0f;          // -1 .. +1, device roll mapped to steering
    glm::vec2 joystick{0.0f};   // x: steering, y: > 0 throttle, < 0 brake
    // Keyboard and gamepad, already mapped to driver axes.
    float keyThrottle = 0.0f;
    float keyBrake = 0.0f;
    float keySteer = 0.0f;
    bool keySteerDigital = true; // keySteer comes from keys (full or nothing), not the stick
    float keyHandbrake = 0.0f;
};

// The driver's controls as the car controller uses them.
struct DriverInput {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    float handbrake = 0.0f; // 0..1
    float steering = 0.0f;  // -1..+1
    // The steering comes from buttons or keys, full lock or nothing (CarController shapes it).
    bool digitalSteering = false;
};

// Combines the scheme's on-screen source with keyboard and gamepad (the stronger wins).
DriverInput mixDriverInput(ControllerMode mode, const RawDriverInput& raw);

// Holds the current scheme and this frame's device input for every player car.
class VehicleInputSystem : public EngineSystem {
public:
    ControllerMode mode = ControllerMode::TouchButtons;
    // Whether the device reports a motion sensor (kept by the on-screen controls): tilt with
    // none steers with the touch buttons instead.
    bool motionSensor = true;
    ControllerMode steeringMode() const {
        return mode == ControllerMode::Tilt && !motionSensor ? ControllerMode::TouchButtons : mode;
    }
    RawDriverInput raw;
    // The autopilot drives the player's car instead of the devices (tests, demos, --autopilot).
    bool autopilot = false;
    // ... and drives as a casual player would (--autopilot=casual, `autopilot casual`).
    bool casualAutopilot = false;
    // ... or with the on-screen buttons only, as a player on a phone (--autopilot=buttons,
    // `autopilot buttons`).
    bool buttonAutopilot = false;
    // ... or, with `autopilot` off, only says what it would do, in `pilotAdvice`, while the
    // devices drive: a touch play-through follows it with the on-screen buttons.
    bool autopilotAdvises = false;
    DriverInput pilotAdvice;
    // Whether the devices may drive now: off while a countdown or an offer holds the car, so the
    // keyboard and gamepad cannot start a run early either.
    bool devicesDrive = true;
    DriverInput current() const { return devicesDrive ? mixDriverInput(steeringMode(), raw) : DriverInput{}; }
};

} // namespace skyramp
