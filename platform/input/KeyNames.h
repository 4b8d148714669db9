#pragma once
#include <SDL2/SDL_keycode.h>
#include <optional>
#include <string_view>

namespace skyramp {

// A key by its SDL name ("Up", "Space", "Escape", "A", "Return"), case ignored; "Back" is the
// Android back key. Works without SDL being initialised.
std::optional<SDL_Keycode> keyFromName(std::string_view name);

} // namespace skyramp
