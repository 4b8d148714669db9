#pragma once

namespace skyramp {
class Engine;
}

namespace skyramp::content {

// Adds every engine system the game's scenes expect: physics, vehicle input, rendering, input,
// user interface, audio (silent when `speakers` is off) and analytics (kept in memory when
// `dataDir` is empty). The executable and the tests use the same set.
void installGameSystems(Engine& engine, bool speakers, const char* dataDir = "");

} // namespace skyramp::content
