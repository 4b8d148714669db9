#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace skyramp {

class Engine;

struct WindowOptions {
    std::string title = "Skyramp";
    int width = 1280; // window size; the game's output resolution starts at this size
    int height = 720;
    // No visible window: renders into an offscreen GL context (SDL's offscreen EGL driver
    // unless SDL_VIDEODRIVER says otherwise). For headless screenshots, tests and benchmarks.
    bool hidden = false;
    bool vsync = true;
    // Wait after each present until the GL has finished the frame, so that a frame timed
    // around Engine::runFrame includes the renderer's work (--stats, benchmarks).
    bool finishAfterPresent = false;
    // Skip GLES and ask for desktop GL 3.3 core straight away (the same shaders with another
    // #version line); for checking that path on machines that have both.
    bool desktopGlOnly = false;
};

// The game's window and its GL context: OpenGL ES 3.0 where available, else desktop GL 3.3
// core (the renderer swaps the shaders' #version line). Added first, so that in beginFrame it
// pumps SDL events before anything reads input: window close asks Device::quit, resizes update
// the device's resolutions, and every event goes to the listeners (input, user interface).
// endFrame presents the frame.
//
// Resolutions: Device::nativeResolution is the display's size (the window's size when hidden).
// Device::screenWidth/Height is the game's output: the renderer draws at that size and scales
// the picture to fill the window. Device::setResolution changes the output size and switches
// full screen (desktop-sized) on or off; it never resizes the window. When the player resizes
// the window, the output keeps its proportion to the window (a lowered resolution stays lowered).
class WindowSystem : public EngineSystem {
public:
    WindowSystem(Engine& engine, WindowOptions options = {});
    ~WindowSystem() override;
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // False when no window or GL context could be made; error() says why.
    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    bool hidden() const { return options_.hidden; }
    bool isGles() const { return gles_; }

    // Called while the GL context is still current, just before it is destroyed, so GPU
    // resources can be freed.
    void addContextReleaseListener(std::function<void()> listener);

    // Size of the window's drawable area in pixels.
    glm::ivec2 drawableSize() const;
    // A point in window pixels (as in SDL mouse and touch events, scaled for finger events)
    // mapped to pixels of the game's output image, where the overlay is laid out.
    glm::vec2 toOutputPixels(glm::vec2 windowPoint) const;

    void makeCurrent();

    // The SDL window and the listeners that get every SDL event (input, user interface): for the
    // engine's own code, through platform/window/detail/NativeWindow.h.
    struct Native;
    Native& native() { return *native_; }
    const Native& native() const { return *native_; }

    void beginFrame(Engine& engine) override;
    void endFrame(Engine& engine) override;

private:
    void handleSizeChange();
    void applyResolution(int width, int height, bool fullScreen);
    bool createContext(uint32_t windowFlags);

    Engine& engine_;
    WindowOptions options_;
    std::unique_ptr<Native> native_;
    void* context_ = nullptr; // the GL context
    bool gles_ = false;
    std::string error_;
    std::vector<std::function<void()>> releaseListeners_;
    glm::ivec2 lastDrawable_{0};
    bool outputRequested_ = false; // the next resize comes from a full-screen switch
};

} // namespace skyramp
