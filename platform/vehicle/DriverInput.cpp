/*
 * Merges the on-screen controls of the chosen scheme with keyboard and gamepad into one set of
 * driver controls, without keeping state between calls. Steering goes whole to the larger
 * deflection, while each pedal takes the larger of its sources.
 */
#include "platform/vehicle/DriverInput.h"

#include <algorithm>
#include <cmath>

namespace skyramp {

namespace {
// Compares size but returns the signed value, so -1 beats 0.3. A tie goes to `a`.
float stronger(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}
} // namespace

DriverInput mixDriverInput(ControllerMode mode, const RawDriverInput& raw) {
    DriverInput out;
    float screenSteer = 0.0f;
    float screenThrottle = raw.gasButton ? 1.0f : 0.0f;
    float screenBrake = raw.brakeButton ? 1.0f : 0.0f;
    switch (mode) {
    case ControllerMode::TouchButtons:
        // Both buttons held cancel out to 0.
        screenSteer = (raw.rightButton ? 1.0f : 0.0f) - (raw.leftButton ? 1.0f : 0.0f);
        break;
    case ControllerMode::Tilt:
        screenSteer = raw.tilt;
        break;
    case ControllerMode::SteeringWheel:
        screenSteer = raw.steeringWheel;
        break;
    case ControllerMode::Joystick:
        screenSteer = raw.joystick.x;
        screenThrottle = std::max(screenThrottle, std::max(0.0f, raw.joystick.y));
        screenBrake = std::max(screenBrake, std::max(0.0f, -raw.joystick.y));
        break;
    }
    out.steering = std::clamp(stronger(screenSteer, raw.keySteer), -1.0f, 1.0f);
    // Which source steers: a button or key is full lock or nothing; nobody steering is neither.
    const bool screenDigital = mode == ControllerMode::TouchButtons;
    // The same >= as in stronger(), so a tie credits the screen here too and the flag describes
    // the source whose value was taken.
    if (out.steering != 0.0f)
        out.digitalSteering =
            std::abs(screenSteer) >= std::abs(raw.keySteer) ? screenDigital : raw.keySteerDigital;
    out.throttle = std::clamp(std::max(screenThrottle, raw.keyThrottle), 0.0f, 1.0f);
    out.brake = std::clamp(std::max(screenBrake, raw.keyBrake), 0.0f, 1.0f);
    out.handbrake = std::clamp(std::max(raw.handbrakeButton ? 1.0f : 0.0f, raw.keyHandbrake), 0.0f, 1.0f);
    return out;
}

} // namespace skyramp
