#include "platform/web/PageInput.h"

#include <emscripten.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp {

namespace {
Engine* connected = nullptr;

template <class System> System* find() {
    return connected ? connected->system<System>() : nullptr;
}
} // namespace

void connectPage(Engine& engine) {
    connected = &engine;
}

} // namespace skyramp

using skyramp::find;

extern "C" {

// The browser's back gesture or button: the game's back key, pressed and let go.
EMSCRIPTEN_KEEPALIVE void skyramp_page_back() {
    if (auto* input = find<skyramp::InputSystem>()) {
        input->keyDown(skyramp::Key::Back);
        input->keyUp(skyramp::Key::Back);
    }
}

// Gravity in the device's axes (m/s²), as an Android accelerometer reports it: x to the right
// of the screen, y to its top, z out of it.
EMSCRIPTEN_KEEPALIVE void skyramp_page_gravity(float x, float y, float z) {
    if (auto* input = find<skyramp::InputSystem>())
        input->setAccelerometer({x, y, z});
}

// Writes what is on screen now, as --print-ui does at exit, to /out/ui-now.jsonl; 0 when it
// could not.
EMSCRIPTEN_KEEPALIVE int skyramp_page_write_ui() {
    auto* ui = find<skyramp::UiSystem>();
    return ui && skyramp::writeUiReport(skyramp::reportUi(*ui), "/out/ui-now.jsonl").empty() ? 1 : 0;
}

// Turns the autopilot's advice on or off (the devices keep driving) and reads it: steering
// -1..1, throttle and brake 0..1.
EMSCRIPTEN_KEEPALIVE void skyramp_page_pilot_advises(int on) {
    if (auto* input = find<skyramp::VehicleInputSystem>())
        input->autopilotAdvises = on != 0;
}
EMSCRIPTEN_KEEPALIVE float skyramp_page_advised_steering() {
    auto* input = find<skyramp::VehicleInputSystem>();
    return input ? input->pilotAdvice.steering : 0.0f;
}
EMSCRIPTEN_KEEPALIVE float skyramp_page_advised_throttle() {
    auto* input = find<skyramp::VehicleInputSystem>();
    return input ? input->pilotAdvice.throttle : 0.0f;
}
EMSCRIPTEN_KEEPALIVE float skyramp_page_advised_brake() {
    auto* input = find<skyramp::VehicleInputSystem>();
    return input ? input->pilotAdvice.brake : 0.0f;
}

} // extern "C"
