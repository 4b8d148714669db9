#pragma once
#include <SDL2/SDL_events.h>

namespace skyramp {

class InputSystem;
class WindowSystem;

// Feeds one SDL event to the input system: the mouse as pointer 0 (touches SDL turns into mouse
// events are skipped, the touch itself counts), fingers as pointers 1.., keys, text, game
// controllers (opened as they are plugged in), the accelerometer. Positions are converted by
// the window to the game's output pixels (Device::screenWidth/screenHeight), which may differ
// from the window's size.
void feedSdlEvent(const SDL_Event& event, InputSystem& input, const WindowSystem& window);

// Opens the device's accelerometer, if it has one, so its readings arrive as events.
void openAccelerometer();

} // namespace skyramp
