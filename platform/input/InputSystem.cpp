#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp {

namespace {
constexpr float kStickDeadZone = 0.15f;

float outsideDeadZone(float v) {
    if (std::abs(v) < kStickDeadZone)
        return 0.0f;
    return std::copysign((std::abs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}
} // namespace

void InputSystem::keyDown(SDL_Keycode key) {
    bool repeat = held_.count(key) != 0;
    held_.insert(key);
    if (repeat)
        return;
    pressedAt_[key] = frame_;
    mapDriverAxes();
    auto* ui = engine_.system<UiSystem>();
    if (isBackKey(key))
        back();
    else if (ui && key == SDLK_BACKSPACE)
        ui->backspace();
    else if (ui && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
        ui->submit();
}

void InputSystem::keyUp(SDL_Keycode key) {
    held_.erase(key);
    mapDriverAxes();
}

bool InputSystem::keyPressed(SDL_Keycode key) const {
    auto it = pressedAt_.find(key);
    return it != pressedAt_.end() && it->second == frame_;
}

void InputSystem::pointerDown(int pointerId, glm::vec2 screen) {
    pointers_[pointerId] = screen;
    if (auto* ui = engine_.system<UiSystem>())
        ui->pointerDown(pointerId, screen);
}

void InputSystem::pointerMove(int pointerId, glm::vec2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return; // a mouse moving with no button down
    it->second = screen;
    if (auto* ui = engine_.system<UiSystem>())
        ui->pointerMove(pointerId, screen);
}

void InputSystem::pointerUp(int pointerId, glm::vec2 screen) {
    if (pointers_.erase(pointerId) == 0)
        return;
    if (auto* ui = engine_.system<UiSystem>())
        ui->pointerUp(pointerId, screen);
}

std::optional<glm::vec2> InputSystem::pointerPosition(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return std::nullopt;
    return it->second;
}

void InputSystem::textInput(std::string_view utf8) {
    if (auto* ui = engine_.system<UiSystem>())
        ui->textInput(utf8);
}

void InputSystem::back() {
    backFrame_ = frame_;
    if (auto* ui = engine_.system<UiSystem>())
        ui->back();
}

void InputSystem::controllerAxis(SDL_GameControllerAxis axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX)
        return;
    axes_[axis] = std::clamp(value, -1.0f, 1.0f);
    mapDriverAxes();
}

void InputSystem::controllerButton(SDL_GameControllerButton button, bool down) {
    if (down && buttons_.count(button) == 0 && button == SDL_CONTROLLER_BUTTON_BACK)
        back();
    if (down)
        buttons_.insert(button);
    else
        buttons_.erase(button);
    mapDriverAxes();
}

void InputSystem::controllerRemoved() {
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
    buttons_.clear();
    mapDriverAxes();
}

void InputSystem::mapDriverAxes() {
    auto* vehicle = engine_.system<VehicleInputSystem>();
    if (!vehicle)
        return;
    auto key = [&](SDL_Keycode a, SDL_Keycode b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
    float keySteer = key(SDLK_RIGHT, SDLK_d) - key(SDLK_LEFT, SDLK_a);
    float stickSteer = outsideDeadZone(axes_[SDL_CONTROLLER_AXIS_LEFTX]);
    RawDriverInput& raw = vehicle->raw;
    raw.keySteer = std::abs(stickSteer) > std::abs(keySteer) ? stickSteer : keySteer;
    raw.keyThrottle = std::max(key(SDLK_UP, SDLK_w), axes_[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
    raw.keyBrake = std::max(key(SDLK_DOWN, SDLK_s), axes_[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
    bool handbrakeButton = buttons_.count(SDL_CONTROLLER_BUTTON_B) != 0;
    raw.keyHandbrake = keyHeld(SDLK_SPACE) || handbrakeButton ? 1.0f : 0.0f;
}

} // namespace skyramp
