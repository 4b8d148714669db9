#include "platform/web/PageInput.h"

#include <emscripten.h>

#include "platform/input/InputSystem.h"

namespace skyramp {

namespace {
InputSystem* connected = nullptr;
} // namespace

void connectPageInput(InputSystem& input) {
    connected = &input;
}

} // namespace skyramp

extern "C" {

// The browser's back gesture or button: the game's back key, pressed and let go.
EMSCRIPTEN_KEEPALIVE void skyramp_page_back() {
    if (skyramp::connected) {
        skyramp::connected->keyDown(skyramp::Key::Back);
        skyramp::connected->keyUp(skyramp::Key::Back);
    }
}

// Gravity in the device's axes (m/s²), as an Android accelerometer reports it: x to the right
// of the screen, y to its top, z out of it.
EMSCRIPTEN_KEEPALIVE void skyramp_page_gravity(float x, float y, float z) {
    if (skyramp::connected)
        skyramp::connected->setAccelerometer({x, y, z});
}

} // extern "C"
