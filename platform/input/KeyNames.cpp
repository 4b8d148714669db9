/*
 * Translates SDL's key codes, controller numbers and key names into the engine's own enumerations.
 * Runs of consecutive codes are mapped by offset and the remaining keys one by one. What has no
 * counterpart becomes Key::Unknown, Count or nothing, so callers need no SDL ranges.
 */
#include "platform/input/KeyNames.h"

#include <SDL2/SDL_keyboard.h>
#include <string>

#include "platform/input/detail/SdlKeys.h"

namespace skyramp {

namespace {

// Works only while the engine's enumerators are as consecutive as SDL's codes: SDLK_c is SDLK_a +
// 2, so Key::A + 2 must be C.
template <class E> E offset(E first, int by) {
    return E(int(first) + by);
}

} // namespace

Key keyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return offset(Key::A, int(key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return offset(Key::Num0, int(key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return offset(Key::F1, int(key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_KP_ENTER:
        return Key::KeypadEnter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return Key::Unknown;
    }
}

// The engine's pad layout follows SDL's numbering.
static_assert(int(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
// A change in either numbering stops the build here, since the casts below copy the numbers
// unchanged.
static_assert(int(PadAxis::Count) == SDL_CONTROLLER_AXIS_MAX);
static_assert(int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

PadAxis padAxisFromSdl(SDL_GameControllerAxis axis) {
    // SDL's invalid axis is -1 and ends up as Count, which InputSystem ignores.
    return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX ? PadAxis(int(axis)) : PadAxis::Count;
}

PadButton padButtonFromSdl(SDL_GameControllerButton button) {
    // Bounded by the engine's own count, so SDL buttons beyond it also become Count.
    return button >= 0 && button < int(PadButton::Count) ? PadButton(int(button)) : PadButton::Count;
}

std::optional<Key> keyFromName(std::string_view name) {
    // A string_view need not end in a null character, which SDL's functions require.
    std::string n(name);
    // Handled first because SDL's own name for this key is "AC Back". Case does not matter.
    if (SDL_strcasecmp(n.c_str(), "Back") == 0)
        return Key::Back;
    // A name SDL does not know and a key the engine does not list both give Unknown, and so
    // nothing.
    Key key = keyFromSdl(SDL_GetKeyFromName(n.c_str()));
    if (key == Key::Unknown)
        return std::nullopt;
    return key;
}

} // namespace skyramp
