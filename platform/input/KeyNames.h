#pragma once
#include <optional>
#include <string_view>

#include "platform/input/Keys.h"

namespace skyramp {

// A key by its name ("Up", "Space", "Escape", "A", "Return", "F5"), case ignored; "Back" is the
// phone's back key. Nothing for names the engine has no key for.
std::optional<Key> keyFromName(std::string_view name);

} // namespace skyramp
