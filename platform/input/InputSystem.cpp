/*
 * Keeps the state of keys, pointers and the game controller, and hands pointer, text and back
 * events to the UiSystem as they arrive. Key and controller changes recompute the keyboard and pad
 * part of the vehicle's raw input from the whole held state, so releasing one of two keys for the
 * same action leaves the other working. A press is a frame stamp compared with frame_, which
 * endFrame advances, so no per-frame flags need clearing.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp {

namespace {
constexpr float kStickDeadZone = 0.15f;

// Rescales the travel beyond the dead zone to the full range, so steering starts from 0 at its
// edge instead of jumping: 0.15 gives 0, 0.575 gives 0.5 and 1 gives 1, with the sign kept.
float outsideDeadZone(float v) {
    if (std::abs(v) < kStickDeadZone)
        return 0.0f;
    return std::copysign((std::abs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

constexpr float kPadUseThreshold = 0.5f; // a pad axis pushed this far counts as driving with it

bool isBackKey(Key key) {
    return key == Key::Escape || key == Key::Back;
}

bool isDrivingKey(Key key) {
    switch (key) {
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
    case Key::W:
    case Key::A:
    case Key::S:
    case Key::D:
    case Key::Space:
    case kNitroKey:
    case kNitroKeyAlt:
    case kRespawnKey:
        return true;
    default:
        return false;
    }
}
} // namespace

void InputSystem::keyDown(Key key) {
    // Read before the insert: a repeated keyDown for a held key must not renew the press stamp or
    // run back, backspace or submit again.
    bool repeat = held_.count(key) != 0;
    held_.insert(key);
    if (repeat || key == Key::Unknown)
        return;
    pressedAt_[key] = frame_;
    if (isDrivingKey(key))
        lastUse_ = InputUse::Keys;
    mapDriverAxes();
    auto* ui = engine_.system<UiSystem>();
    if (isBackKey(key))
        back();
    else if (ui && key == Key::Backspace)
        ui->backspace();
    else if (ui && (key == Key::Return || key == Key::KeypadEnter))
        ui->submit();
}

void InputSystem::keyUp(Key key) {
    held_.erase(key);
    mapDriverAxes();
}

// The stamp outlives keyUp, so a key tapped and released within one frame still counts as pressed.
bool InputSystem::keyPressed(Key key) const {
    auto it = pressedAt_.find(key);
    return it != pressedAt_.end() && it->second == frame_;
}

void InputSystem::pointerDown(int pointerId, glm::vec2 screen) {
    pointers_[pointerId] = screen;
    noteTouch();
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
    // A lift with no matching pointerDown stops here and never reaches the interface.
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

void InputSystem::wheel(glm::vec2 screen, float notches) {
    if (auto* ui = engine_.system<UiSystem>())
        ui->wheel(screen, notches);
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

void InputSystem::controllerAxis(PadAxis axis, float value) {
    if (axis == PadAxis::Count)
        return;
    axes_[int(axis)] = std::clamp(value, -1.0f, 1.0f);
    if (std::abs(value) >= kPadUseThreshold)
        lastUse_ = InputUse::Keys;
    mapDriverAxes();
}

void InputSystem::controllerButton(PadButton button, bool down) {
    if (button == PadButton::Count)
        return;
    // Needs buttons_ as it was before the insert below, so that holding the button runs back()
    // once.
    if (down && buttons_.count(button) == 0 && button == PadButton::Back)
        back();
    else if (down)
        lastUse_ = InputUse::Keys;
    if (down)
        buttons_.insert(button);
    else
        buttons_.erase(button);
    mapDriverAxes();
}

void InputSystem::controllerRemoved() {
    // Without zeroing and remapping, the last throttle and steering of an unplugged pad would stay
    // in the raw input.
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
    buttons_.clear();
    mapDriverAxes();
}

void InputSystem::mapDriverAxes() {
    auto* vehicle = engine_.system<VehicleInputSystem>();
    if (!vehicle)
        return;
    auto key = [&](Key a, Key b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
    auto axis = [&](PadAxis a) { return axes_[int(a)]; };
    float keySteer = key(Key::Right, Key::D) - key(Key::Left, Key::A);
    float stickSteer = outsideDeadZone(axis(PadAxis::LeftX));
    RawDriverInput& raw = vehicle->raw;
    // The larger deflection wins and a tie goes to the keys: one held arrow (1) beats any stick
    // position, while left and right together cancel to 0 and let the stick steer.
    raw.keySteer = std::abs(stickSteer) > std::abs(keySteer) ? stickSteer : keySteer;
    raw.keySteerDigital = !(std::abs(stickSteer) > std::abs(keySteer));
    // A half-pulled trigger (0.5) does not weaken a held key (1), and the key's 0 keeps a negative
    // axis value out.
    raw.keyThrottle = std::max(key(Key::Up, Key::W), axis(PadAxis::TriggerRight));
    raw.keyBrake = std::max(key(Key::Down, Key::S), axis(PadAxis::TriggerLeft));
    bool handbrakeButton = buttons_.count(PadButton::B) != 0;
    raw.keyHandbrake = keyHeld(Key::Space) || handbrakeButton ? 1.0f : 0.0f;
}

} // namespace skyramp
