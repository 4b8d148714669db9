#include "platform/window/FramePacer.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

namespace skyramp {

namespace {
// A sleep may end this late on a loaded phone or desktop; what is left of the wait after it is
// spun. Small enough that pacing costs no core its time (a phone's CPU is shared with the
// renderer's threads and its battery with everything).
constexpr double kSpinSeconds = 0.0004;
#ifdef __EMSCRIPTEN__
constexpr bool kBrowserPaced = true;
#else
constexpr bool kBrowserPaced = false;
#endif
} // namespace

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()) {}

float FramePacer::nextFrame(int targetFps) {
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastStart_ == 0) {
        lastStart_ = now;
        return targetFps > 0 ? 1.0f / float(targetFps) : 1.0f / 60.0f;
    }
    // In a browser the page's animation-frame callback paces the frames (to the display), and
    // the thread must not wait in them.
    if (targetFps > 0 && !kBrowserPaced) {
        const uint64_t due = lastStart_ + frequency_ / uint64_t(targetFps);
        // Sleep in fine steps (the system's nanosleep, not SDL_Delay's whole milliseconds),
        // then spin only the last fraction of a millisecond.
        while (now < due) {
            const double left = double(due - now) / double(frequency_);
            if (left > kSpinSeconds)
                std::this_thread::sleep_for(std::chrono::duration<double>(left - kSpinSeconds));
            now = SDL_GetPerformanceCounter();
        }
    }
    float seconds = float(double(now - lastStart_) / double(frequency_));
    lastStart_ = now;
    return seconds;
}

} // namespace skyramp
