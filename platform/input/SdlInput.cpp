/*
 * Translates SDL events into calls on the input system and opens the accelerometer that feeds some
 * of them. Mouse and finger positions pass through the window's conversion to output pixels before
 * they are handed on. Fingers also go through a static table that maps SDL's ids to small pointer
 * ids for as long as they are down. openAccelerometer has to succeed before sensor readings can
 * arrive here.
 */
#include "platform/input/SdlInput.h"

#include <SDL2/SDL.h>
#include <map>

#include "platform/input/InputSystem.h"
#include "platform/input/detail/SdlKeys.h"
#include "platform/window/detail/NativeWindow.h"

namespace skyramp {

namespace {

// SDL gives finger positions as fractions of the window, so they are scaled to window units first:
// x = 0.5 in a window 800 wide becomes 400.
glm::vec2 fingerPosition(const SDL_TouchFingerEvent& f, const WindowSystem& window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindowOf(window), &w, &h);
    return window.toOutputPixels({f.x * float(w), f.y * float(h)});
}

// Finger ids are large and arbitrary; pointers get small ids from 1 up while they are down.
int pointerOfFinger(SDL_FingerID finger, bool release) {
    // Ids are reused, lowest free one first: two fingers get 1 and 2, and if the first lifts, the
    // next finger down gets 1 again. Pointer 0 stays reserved for the mouse.
    static std::map<SDL_FingerID, int> ids;
    auto it = ids.find(finger);
    if (it == ids.end()) {
        auto used = [&](int k) {
            for (auto& [f, taken] : ids)
                if (taken == k)
                    return true;
            return false;
        };
        int id = 1;
        while (used(id))
            ++id;
        it = ids.emplace(finger, id).first;
    }
    // The id is read before the entry is erased, so the finger-up event still reports the pointer
    // it belonged to.
    int id = it->second;
    if (release)
        ids.erase(it);
    return id;
}

} // namespace

void openAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            // The sensor is left open on purpose of receiving its events, and the search ends at
            // the first accelerometer.
            SDL_SensorOpen(i);
            return;
        }
}

void feedSdlEvent(const SDL_Event& e, InputSystem& input, const WindowSystem& window) {
    auto mouse = [&](int x, int y) { return window.toOutputPixels({float(x), float(y)}); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.pointerDown(0, mouse(e.button.x, e.button.y));
        else
            input.pointerUp(0, mouse(e.button.x, e.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.pointerMove(0, mouse(e.motion.x, e.motion.y));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        glm::vec2 at = fingerPosition(e.tfinger, window);
        int id = pointerOfFinger(e.tfinger.fingerId, e.type == SDL_FINGERUP);
        if (e.type == SDL_FINGERDOWN)
            input.pointerDown(id, at);
        else if (e.type == SDL_FINGERMOTION)
            input.pointerMove(id, at);
        else
            input.pointerUp(id, at);
        return;
    }
    case SDL_KEYDOWN:
        input.keyDown(keyFromSdl(e.key.keysym.sym));
        return;
    case SDL_KEYUP:
        input.keyUp(keyFromSdl(e.key.keysym.sym));
        return;
    case SDL_TEXTINPUT:
        input.textInput(e.text.text);
        return;
    case SDL_CONTROLLERDEVICEADDED:
        // For the added event, which is a device index, as the open call expects; SDL sends
        // further events of a controller only once it is open.
        SDL_GameControllerOpen(e.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        input.controllerRemoved();
        return;
    case SDL_CONTROLLERAXISMOTION:
        input.controllerAxis(padAxisFromSdl(SDL_GameControllerAxis(e.caxis.axis)),
                             float(e.caxis.value) / 32767.0f);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        input.controllerButton(padButtonFromSdl(SDL_GameControllerButton(e.cbutton.button)),
                               e.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    case SDL_SENSORUPDATE:
        // The lookup finds opened sensors only, and the type check keeps readings of other
        // sensors, such as a gyroscope, out of the accelerometer value.
        if (SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
            s && SDL_SensorGetType(s) == SDL_SENSOR_ACCEL)
            input.setAccelerometer({e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]});
        return;
    default:
        return;
    }
}

} // namespace skyramp
