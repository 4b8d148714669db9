#include "platform/input/SdlInput.h"

#include <SDL2/SDL.h>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace skyramp {

namespace {

glm::vec2 screenSize() {
    Device& d = Engine::current().device();
    return {float(d.screenWidth()), float(d.screenHeight())};
}

glm::vec2 fromWindow(Uint32 windowId, int x, int y) {
    glm::vec2 screen = screenSize();
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0)
        return {float(x), float(y)};
    return {float(x) * screen.x / float(w), float(y) * screen.y / float(h)};
}

// Finger ids are large and arbitrary; pointers get small ids from 1 up while they are down.
int pointerOfFinger(SDL_FingerID finger, bool release) {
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
            SDL_SensorOpen(i);
            return;
        }
}

void feedSdlEvent(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.pointerDown(0, fromWindow(e.button.windowID, e.button.x, e.button.y));
        else
            input.pointerUp(0, fromWindow(e.button.windowID, e.button.x, e.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.pointerMove(0, fromWindow(e.motion.windowID, e.motion.x, e.motion.y));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        glm::vec2 at = glm::vec2(e.tfinger.x, e.tfinger.y) * screenSize();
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
        input.keyDown(e.key.keysym.sym);
        return;
    case SDL_KEYUP:
        input.keyUp(e.key.keysym.sym);
        return;
    case SDL_TEXTINPUT:
        input.textInput(e.text.text);
        return;
    case SDL_CONTROLLERDEVICEADDED:
        SDL_GameControllerOpen(e.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        input.controllerRemoved();
        return;
    case SDL_CONTROLLERAXISMOTION:
        input.controllerAxis(SDL_GameControllerAxis(e.caxis.axis), float(e.caxis.value) / 32767.0f);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        input.controllerButton(SDL_GameControllerButton(e.cbutton.button),
                               e.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    case SDL_SENSORUPDATE:
        if (SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
            s && SDL_SensorGetType(s) == SDL_SENSOR_ACCEL)
            input.setAccelerometer({e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]});
        return;
    default:
        return;
    }
}

} // namespace skyramp
