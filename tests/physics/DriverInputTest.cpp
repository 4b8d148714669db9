/*
 * Checks mixDriverInput by table. Each SchemeCase pairs a controller mode and a raw input snapshot
 * with the DriverInput that must come out, and the parameterised test runs once per case. The raw
 * helper builds each snapshot from defaults, so a case sets just the controls it is about. The
 * mixing is called directly, without an engine, a window or a device.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

// Filled as an aggregate by the cases below, so the order of the fields matters.
struct SchemeCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    ControllerMode mode;
    RawDriverInput raw;
    // Listed as throttle, brake, handbrake, steering, digitalSteering. A case that leaves out the
    // last one expects its default.
    DriverInput expected;
};

class ControllerSchemes : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(ControllerSchemes, MixOnScreenControlsWithKeyboard) {
    const SchemeCase& c = GetParam();
    const DriverInput got = mixDriverInput(c.mode, c.raw);
    EXPECT_FLOAT_EQ(got.throttle, c.expected.throttle);
    EXPECT_FLOAT_EQ(got.brake, c.expected.brake);
    EXPECT_FLOAT_EQ(got.handbrake, c.expected.handbrake);
    EXPECT_FLOAT_EQ(got.steering, c.expected.steering);
    // The steering number alone cannot tell a key from an analogue stick, so the flag is checked
    // separately.
    EXPECT_EQ(got.digitalSteering, c.expected.digitalSteering) << "buttons and keys steer full or nothing";
}

namespace {
// Controls that fill does not touch keep their defaults, and the cases count on those being
// neutral: Tilt expects no throttle or brake without setting either.
RawDriverInput raw(auto&& fill) {
    RawDriverInput r;
    fill(r);
    return r;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, ControllerSchemes,
                         ::testing::Values(SchemeCase{"TouchButtons",
                                                      ControllerMode::TouchButtons,
                                                      raw([](RawDriverInput& r) {
                                                          r.gasButton = true;
                                                          // Left is negative: the button alone gives the full
                                                          // -1 and marks the steering as digital.
                                                          r.leftButton = true;
                                                          r.steeringWheel =
                                                              0.8f; // another scheme's widget: ignored
                                                      }),
                                                      {1.0f, 0.0f, 0.0f, -1.0f, true}},
                                           SchemeCase{"SteeringWheel",
                                                      ControllerMode::SteeringWheel,
                                                      raw([](RawDriverInput& r) {
                                                          // Brake and handbrake are held together to show that
                                                          // each reaches its own output, both at 1.
                                                          r.brakeButton = true;
                                                          r.handbrakeButton = true;
                                                          r.steeringWheel = 0.4f;
                                                          r.rightButton = true; // ignored in this scheme
                                                      }),
                                                      {0.0f, 1.0f, 1.0f, 0.4f}},
                                           SchemeCase{"Tilt",
                                                      ControllerMode::Tilt,
                                                      raw([](RawDriverInput& r) { r.tilt = -0.3f; }),
                                                      {0.0f, 0.0f, 0.0f, -0.3f}},
                                           SchemeCase{"JoystickPushedForward",
                                                      ControllerMode::Joystick,
                                                      raw([](RawDriverInput& r) {
                                                          // Sideways steers and forward is throttle: x = 0.5
                                                          // comes out as steering 0.5, y = 0.7 as throttle 0.7
                                                          // with no brake.
                                                          r.joystick = {0.5f, 0.7f};
                                                      }),
                                                      {0.7f, 0.0f, 0.0f, 0.5f}},
                                           SchemeCase{"JoystickPulledBack",
                                                      ControllerMode::Joystick,
                                                      raw([](RawDriverInput& r) {
                                                          // Pulling back turns the sign round: y = -0.6
                                                          // becomes brake 0.6, and throttle stays 0 instead of
                                                          // going negative.
                                                          r.joystick = {0.0f, -0.6f};
                                                      }),
                                                      {0.0f, 0.6f, 0.0f, 0.0f}},
                                           SchemeCase{"StrongerKeyboardWins",
                                                      ControllerMode::Tilt,
                                                      raw([](RawDriverInput& r) {
                                                          r.tilt = 0.2f;
                                                          // The larger magnitude wins and the two are not
                                                          // added: -0.9 beats 0.2, where a sum would give
                                                          // -0.7. The digital flag follows the winner, so true
                                                          // is expected here.
                                                          r.keySteer = -0.9f;
                                                          r.keyThrottle = 0.5f;
                                                      }),
                                                      {0.5f, 0.0f, 0.0f, -0.9f, true}},
                                           SchemeCase{"GamepadStickSteersLikeTheWheel",
                                                      ControllerMode::TouchButtons,
                                                      raw([](RawDriverInput& r) {
                                                          // Button mode does not force full steering on a
                                                          // stick: 0.6 stays 0.6, and the cleared flag below
                                                          // is carried to the output.
                                                          r.keySteer = 0.6f;
                                                          r.keySteerDigital = false;
                                                      }),
                                                      {0.0f, 0.0f, 0.0f, 0.6f, false}}),
                         [](const auto& info) { return std::string(info.param.name); });
