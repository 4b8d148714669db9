#include "platform/window/FramePacer.h"

#include <SDL2/SDL.h>

namespace skyramp {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()) {}

float FramePacer::nextFrame(int targetFps) {
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastStart_ == 0) {
        lastStart_ = now;
        return targetFps > 0 ? 1.0f / float(targetFps) : 1.0f / 60.0f;
    }
    if (targetFps > 0) {
        uint64_t due = lastStart_ + frequency_ / uint64_t(targetFps);
        // Sleep most of the wait, then spin the last millisecond or so: SDL_Delay is coarse.
        while (now < due) {
            uint64_t leftMs = (due - now) * 1000 / frequency_;
            if (leftMs > 1)
                SDL_Delay(uint32_t(leftMs - 1));
            now = SDL_GetPerformanceCounter();
        }
    }
    float seconds = float(double(now - lastStart_) / double(frequency_));
    lastStart_ = now;
    return seconds;
}

} // namespace skyramp
