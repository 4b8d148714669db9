#pragma once

namespace skyramp {

// Whether the program may start threads of its own. A web page gets none unless it is served
// cross-origin isolated, so the browser build runs such work on the game's own thread.
#ifdef __EMSCRIPTEN__
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

} // namespace skyramp
