#pragma once
#include <optional>
#include <string>

#include "platform/ads/LocalAdSettings.h"
#include "platform/window/WindowSystem.h"

namespace skyramp {
class Engine;
}

namespace skyramp::content {

// What a run of the game asks of the engine. The defaults are a test's engine: no window, no
// sound device, analytics in memory, no ad network.
struct EngineConfig {
    std::optional<WindowOptions> window; // none: nothing is drawn
    bool keepFrameReadable = false;      // screenshots read every frame back
    bool speakers = false;               // off: sound is played silently, plays still recorded
    bool heard = true;                   // off as well: nothing is mixed, clips are only measured
    std::string analyticsDir;            // empty: the analytics journal stays in memory
    std::optional<LocalAdSettings> ads;  // the desktop's stand-in ad network
};

// Puts the game's engine together: the window (events in before anything reads input), the
// renderer, physics, the vehicle input, input, interface and audio, analytics, sharing and the
// ad network, in that order, which is the order their hooks run in each frame. The executable,
// the tests and the benchmarks all call this. A system the engine already has (a test's own
// window, a benchmark's measured physics) is kept where it is. Returns what went wrong, or an
// empty text.
std::string assembleEngine(Engine& engine, const EngineConfig& config = {});

} // namespace skyramp::content
