/*
 * Turns touches and tilt into fields of the vehicle's raw driver input, and shows the control
 * group that fits the steering mode. Pedals, wheel and joystick write their field as pointer
 * events arrive; the wheel also springs back in update, where the tilt control reads the
 * accelerometer. Nothing here clears the fields between frames, so a control must reset its own
 * when it is let go or disabled. Without a VehicleInputSystem the touch controls still react on
 * screen but drive nothing.
 */
#include "platform/input/OnScreenControls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace skyramp {

namespace {
RawDriverInput* rawInput(const Component& c) {
    auto* v = c.engine().system<VehicleInputSystem>();
    return v ? &v->raw : nullptr;
}

std::optional<UiNode> nodeOf(const Component& c) {
    auto* ui = c.engine().system<UiSystem>();
    return ui ? layoutOf(c.gameObject(), ui->screenSize()) : std::nullopt;
}

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
} // namespace

void DrivePedal::write(bool down) {
    if (auto* img = gameObject().getComponent<UiImage>())
        img->tint = down ? pressedTint : glm::vec4(1.0f);
    RawDriverInput* raw = rawInput(*this);
    if (!raw)
        return;
    switch (role) {
    case Role::Gas:
        raw->gasButton = down;
        break;
    case Role::Brake:
        raw->brakeButton = down;
        break;
    case Role::Left:
        raw->leftButton = down;
        break;
    case Role::Right:
        raw->rightButton = down;
        break;
    case Role::Handbrake:
        raw->handbrakeButton = down;
        break;
    }
}

void DrivePedal::onPointerDown(const PointerEvent&) {
    if (!interactable)
        return;
    // Several fingers can hold one pedal: the first presses it and the last to lift releases it.
    if (++fingers_ == 1)
        write(true);
}

// Does not check interactable, so a pedal switched off while held still releases. With no finger
// counted it does nothing, which covers lifts that arrive after onDisable has reset the count.
void DrivePedal::letGo() {
    if (fingers_ > 0 && --fingers_ == 0)
        write(false);
}

void DrivePedal::onDisable() {
    if (fingers_ > 0) {
        fingers_ = 0;
        write(false);
    }
}

std::optional<float> SteeringWheelControl::pointerAngle(glm::vec2 screen) const {
    auto node = nodeOf(*this);
    if (!node)
        return std::nullopt;
    glm::vec2 d = screen - node->screen.center();
    if (glm::length(d) < 4.0f)
        return std::nullopt;                // too close to the hub to tell a direction
    return std::atan2(d.y, d.x) * kDegrees; // clockwise on screen, y down
}

void SteeringWheelControl::onPointerDown(const PointerEvent& e) {
    if (!interactable)
        return;
    held_ = true;
    lastPointer_ = pointerAngle(e.position).value_or(0.0f);
}

void SteeringWheelControl::onDrag(const PointerEvent& e) {
    auto a = pointerAngle(e.position);
    if (!held_ || !a)
        return;
    // The change since the last event turns the wheel, not the finger's absolute angle. atan2
    // wraps at 180 degrees, so going from 170 to -170 gives -340, which the remainder turns into
    // +20.
    float delta = std::remainder(*a - lastPointer_, 360.0f); // shortest way round
    lastPointer_ = *a;
    // lastPointer_ has already moved on, so at full lock the wheel answers as soon as the finger
    // turns back.
    angle_ = std::clamp(angle_ + delta, -maxAngle, maxAngle);
    apply();
}

void SteeringWheelControl::update() {
    if (held_ || angle_ == 0.0f)
        return;
    // Springs back on unscaled time: a paused game's wheel still settles.
    float step = returnSpeed * engine().time().unscaledDeltaTime();
    // Ends on exactly 0 once within one step, so it cannot swing past the centre: with a step of
    // 54, 100 goes to 46 and then to 0. The early return above relies on that exact 0.
    angle_ = std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
    apply();
}

void SteeringWheelControl::onDisable() {
    held_ = false;
    angle_ = 0.0f;
    apply();
}

void SteeringWheelControl::apply() {
    if (auto* rect = gameObject().getComponent<UiRect>())
        rect->rotation = angle_;
    if (RawDriverInput* raw = rawInput(*this))
        raw->steeringWheel = maxAngle > 0.0f ? angle_ / maxAngle : 0.0f;
}

void JoystickControl::follow(glm::vec2 screen) {
    auto node = nodeOf(*this);
    if (!node || !interactable)
        return;
    // The shorter side sets the radius, so the travel stays a circle in an oblong control.
    float radius = std::min(node->screen.size().x, node->screen.size().y) * 0.5f;
    if (radius <= 0.0f)
        return;
    glm::vec2 d = (screen - node->screen.center()) / radius;
    // A finger outside the circle keeps its direction at length 1, so a full diagonal gives about
    // 0.71 on each axis.
    if (glm::length(d) > 1.0f)
        d = glm::normalize(d);
    value_ = {d.x, -d.y}; // up is throttle
    // d is a fraction of the radius: times radius gives pixels, and pixelsPerUnit turns those into
    // the canvas units of the knob's position.
    if (knob)
        knob->anchoredPosition = d * radius / node->pixelsPerUnit();
    if (RawDriverInput* raw = rawInput(*this))
        raw->joystick = value_;
}

// Works even when not interactable, so a stick switched off while held still returns to rest.
void JoystickControl::centre() {
    value_ = glm::vec2(0.0f);
    if (knob)
        knob->anchoredPosition = glm::vec2(0.0f);
    if (RawDriverInput* raw = rawInput(*this))
        raw->joystick = value_;
}

void TiltControl::update() {
    RawDriverInput* raw = rawInput(*this);
    auto* input = engine().system<InputSystem>();
    if (!raw)
        return;
    auto g = input ? input->accelerometer() : std::nullopt;
    // A reading near zero has no direction, and its length is a divisor below.
    if (!g || glm::length(*g) < 1e-3f || axis < 0 || axis > 2) {
        raw->tilt = 0.0f;
        return;
    }
    // The angle between the screen's long side and the horizontal.
    float degrees = std::asin(std::clamp((*g)[axis] / glm::length(*g), -1.0f, 1.0f)) * kDegrees;
    if (invert)
        degrees = -degrees;
    // Steering grows from 0 at the edge of the dead zone: with the defaults, 16.5 degrees gives
    // 13.5 / 27 = 0.5, and 30 or more gives 1. The floor on span keeps the division valid when
    // fullTilt is not above deadZone.
    float past = std::max(std::abs(degrees) - deadZone, 0.0f);
    float span = std::max(fullTilt - deadZone, 1e-3f);
    raw->tilt = std::copysign(std::min(past / span, 1.0f), degrees);
}

void TiltControl::onDisable() {
    if (RawDriverInput* raw = rawInput(*this))
        raw->tilt = 0.0f;
}

void ControlSchemeView::apply(bool force) {
    auto* v = engine().system<VehicleInputSystem>();
    // Refreshed before steeringMode() is asked, so the mode is chosen with the current sensor
    // state.
    if (v) {
        auto* input = engine().system<InputSystem>();
        v->motionSensor = input && input->accelerometer().has_value();
    }
    const ControllerMode mode = v ? v->steeringMode() : ControllerMode::TouchButtons;
    const bool fallback = v && v->mode != mode;
    // The fallback is compared too: going from tilt shown as touch buttons to touch buttons by
    // choice keeps the same mode, but the notice must go.
    if (!force && shown_ == mode && fallback_ == fallback)
        return;
    shown_ = mode;
    fallback_ = fallback;
    auto show = [](SceneObject* group, bool on) {
        if (group)
            group->setActive(on);
    };
    show(touchButtons, mode == ControllerMode::TouchButtons);
    show(tilt, mode == ControllerMode::Tilt);
    show(steeringWheel, mode == ControllerMode::SteeringWheel);
    show(joystick, mode == ControllerMode::Joystick);
    show(tiltFallbackNotice, fallback);
}

} // namespace skyramp
