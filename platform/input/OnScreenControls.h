#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/ui/UiSelectable.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp {

class SceneObject;
class UiRect;

// The on-screen driving controls. Each writes its part of VehicleInputSystem::raw while it
// is touched and lets go when the finger lifts or the control is hidden, so a car never keeps
// driving on a control that is gone. Put them on a canvas like any other control; which
// scheme is visible is ControlSchemeView's job.

// A hold pedal or arrow: gas, brake, left, right or handbrake.
class DrivePedal : public UiSelectable {
public:
    enum class Role { Gas, Brake, Left, Right, Handbrake };
    Role role = Role::Gas;
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

    bool held() const { return fingers_ > 0; }
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override { letGo(); }
    void onPointerCancel() override { letGo(); }
    void onDisable() override;

private:
    void write(bool down);
    void letGo();
    int fingers_ = 0;
};

// A steering wheel turned by dragging around its centre, up to ±`maxAngle` degrees (full
// lock), springing back at `returnSpeed` degrees a second when let go. Draws turned: it sets
// its UiRect's rotation.
class SteeringWheelControl : public UiSelectable {
public:
    float maxAngle = 180.0f;
    float returnSpeed = 540.0f;

    float angle() const { return angle_; }
    bool followsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&) override { held_ = false; }
    void onPointerCancel() override { held_ = false; }
    void onDisable() override;
    void update() override;

private:
    std::optional<float> pointerAngle(glm::vec2 screen) const;
    void apply();
    float angle_ = 0.0f;
    float lastPointer_ = 0.0f;
    bool held_ = false;
};

// A thumb stick: the `knob` child follows the finger within the control's radius; x steers,
// up is throttle and down is brake.
class JoystickControl : public UiSelectable {
public:
    UiRect* knob = nullptr;

    glm::vec2 value() const { return value_; }
    bool followsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override { follow(e.position); }
    void onDrag(const PointerEvent& e) override { follow(e.position); }
    void onPointerUp(const PointerEvent&) override { centre(); }
    void onPointerCancel() override { centre(); }
    void onDisable() override { centre(); }

private:
    void follow(glm::vec2 screen);
    void centre();
    glm::vec2 value_{0.0f};
};

// Steering by tilting the device, from the accelerometer where there is one. `axis` is the
// device axis that points along the screen's long side held in landscape (1 on phones);
// tilting by `fullTilt` degrees steers fully; small tilts below `deadZone` degrees count as 0.
class TiltControl : public Component {
public:
    int axis = 1;
    bool invert = false;
    float fullTilt = 30.0f;
    float deadZone = 3.0f;

    void update() override;
    void onDisable() override;
};

// Shows the group of on-screen controls of the current scheme (VehicleInputSystem::mode) and
// hides the others, from the moment the controls are shown (so no other group is drawn for a
// frame as they come up); follows changes of the scheme from the next frame. Tilt on a device
// without a motion sensor shows the touch buttons, which then steer, and the fallback notice.
class ControlSchemeView : public Component {
public:
    SceneObject* touchButtons = nullptr;
    SceneObject* tilt = nullptr;
    SceneObject* steeringWheel = nullptr;
    SceneObject* joystick = nullptr;
    // Shown as the touch buttons stand in for tilt on a device without a motion sensor.
    SceneObject* tiltFallbackNotice = nullptr;

    void onEnable() override { apply(true); }
    void start() override { apply(true); } // the groups may be set after it was enabled
    void update() override { apply(false); }

private:
    void apply(bool force);
    std::optional<ControllerMode> shown_;
    bool fallback_ = false;
};

} // namespace skyramp
