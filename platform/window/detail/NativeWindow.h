#pragma once
#include <SDL2/SDL.h>
#include <functional>
#include <vector>

#include "platform/window/WindowSystem.h"

namespace skyramp {

// The SDL side of the window, for the engine's own code (input, user interface, tests of the
// window); the game sees only WindowSystem.
struct WindowSystem::Native {
    SDL_Window* window = nullptr;
    std::vector<std::function<void(const SDL_Event&)>> listeners; // every event, in order
};

inline void addSdlEventListener(WindowSystem& window, std::function<void(const SDL_Event&)> listener) {
    window.native().listeners.push_back(std::move(listener));
}

inline SDL_Window* sdlWindowOf(const WindowSystem& window) {
    return window.native().window;
}

} // namespace skyramp
