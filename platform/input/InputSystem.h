#pragma once
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/engine/EngineSystem.h"
#include "platform/input/Keys.h"

namespace skyramp {

class Engine;

// The kind of device the player used last: a pointer (a finger, or the mouse standing in for
// one) or the keys and the game controller. The on-screen driving controls follow it.
enum class InputUse { None, Touch, Keys };

// Keys of their own for the actions that have an on-screen button besides the pedals.
inline constexpr Key kNitroKey = Key::N;
inline constexpr Key kNitroKeyAlt = Key::LeftShift;
inline constexpr Key kRespawnKey = Key::R;
inline constexpr PadButton kNitroPadButton = PadButton::X;
inline constexpr PadButton kRespawnPadButton = PadButton::Y;

// The game's input devices: keyboard, pointers (mouse as one touch, fingers), a game
// controller, the accelerometer, typed text and the back key. Whatever feeds it (the SDL
// event translation, tests, scripts) calls these operations; pointers, text and the back key
// go on to the user interface, and the keyboard and controller are also mapped onto the
// driver axes of VehicleInputSystem::raw (arrows/WASD steer and drive, Space is the
// handbrake; controller triggers drive, the left stick steers, B is the handbrake). Nitro and
// respawn have keys and pad buttons of their own (kNitroKey, kRespawnKey, ...); the driving scene
// acts on them.
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine) : engine_(engine) {}

    // Keyboard. Escape and the phone's Back are the back key as well.
    void keyDown(Key key);
    void keyUp(Key key);
    bool keyHeld(Key key) const { return held_.count(key) != 0; }
    // Went down since the previous frame ended.
    bool keyPressed(Key key) const;
    // A back key (Escape or Back) is held down.
    bool backHeld() const { return keyHeld(Key::Escape) || keyHeld(Key::Back); }

    // Pointers in screen pixels; pointer 0 is the mouse.
    void pointerDown(int pointerId, glm::vec2 screen);
    void pointerMove(int pointerId, glm::vec2 screen);
    void pointerUp(int pointerId, glm::vec2 screen);
    size_t pointersDown() const { return pointers_.size(); }
    std::optional<glm::vec2> pointerPosition(int pointerId) const;
    // The mouse wheel turned by `notches` (positive: down or right) with the mouse at `screen`.
    void wheel(glm::vec2 screen, float notches);
    // Every pointer that is down now, by id, in screen pixels.
    const std::map<int, glm::vec2>& pointers() const { return pointers_; }

    void textInput(std::string_view utf8);
    // The back key: the interface's BackKey handlers get it. Also sets backPressed().
    void back();
    bool backPressed() const { return backFrame_ == frame_; }

    // Game controller, axes in -1..1 (triggers 0..1).
    void controllerAxis(PadAxis axis, float value);
    void controllerButton(PadButton button, bool down);
    void controllerRemoved();
    bool padButtonHeld(PadButton button) const { return buttons_.count(button) != 0; }

    // Gravity in device axes (m/s²), where the device has an accelerometer.
    void setAccelerometer(glm::vec3 gravity) { accelerometer_ = gravity; }
    std::optional<glm::vec3> accelerometer() const { return accelerometer_; }

    // What the player used last: a pointer going down is a touch; a driving key (arrows, WASD,
    // Space, nitro, respawn), a pad button or a pad axis pushed well out of its rest is keys.
    // Back keys, typing and other keys change nothing.
    InputUse lastUse() const { return lastUse_; }
    // A touch that reaches the interface by another way than pointerDown (test hooks, scripts).
    void noteTouch() { lastUse_ = InputUse::Touch; }

    void endFrame(Engine&) override { ++frame_; }

private:
    void mapDriverAxes();

    Engine& engine_;
    uint64_t frame_ = 1; // counts ends of frames: "pressed this frame" compares against it
    std::set<Key> held_;
    std::map<Key, uint64_t> pressedAt_;
    std::map<int, glm::vec2> pointers_;
    uint64_t backFrame_ = 0;
    float axes_[int(PadAxis::Count)] = {};
    std::set<PadButton> buttons_;
    std::optional<glm::vec3> accelerometer_;
    InputUse lastUse_ = InputUse::None;
};

} // namespace skyramp
