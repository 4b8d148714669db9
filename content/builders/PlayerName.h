#pragma once

namespace skyramp::content {

// The name every scene shows until the player has entered one (main menu, level selection,
// garage, driving HUD).
inline constexpr const char* kDefaultPlayerName = "GUEST";

} // namespace skyramp::content
