#pragma once

namespace skyramp {

class Engine;

// Whether function key Fn (1 to 12) went down this frame: designer shortcuts for game code,
// which sees no device key codes.
bool functionKeyPressed(Engine& engine, int n);

} // namespace skyramp
