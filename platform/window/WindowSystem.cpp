/*
 * Owns the SDL window and its GL context, and links them to the engine's device. The constructor
 * opens the window and installs callbacks on the device; on failure it stops early and leaves a
 * message in error_. Each frame, beginFrame drains SDL's events, follows size changes and passes
 * every event to the listeners, and endFrame presents the picture. Size changes and full-screen
 * switches meet in outputRequested_ and lastDrawable_, which decide whether the game's resolution
 * is rescaled.
 */
#include "platform/window/WindowSystem.h"

#include <cstdlib>
#include <epoxy/gl.h>

#include "platform/window/detail/NativeWindow.h"

#include "platform/engine/Engine.h"

namespace skyramp {

WindowSystem::WindowSystem(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)), native_(std::make_unique<Native>()) {
    // A hidden window needs no display, but a driver named in the environment takes precedence.
    if (options_.hidden && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        return;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    // The 3D view is drawn into the renderer's own targets and only copied into the window, so
    // the window needs no depth buffer (3.7 MB at 1280x720 saved).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (!createContext(flags))
        return;

    Device& device = engine_.device();
    lastDrawable_ = drawableSize();
    // The native resolution is that of the desktop the window is on; a hidden window, or a failed
    // query, uses the drawable size instead.
    SDL_DisplayMode mode;
    if (!options_.hidden && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(native_->window), &mode) == 0)
        device.setNativeResolution(mode.w, mode.h);
    else
        device.setNativeResolution(lastDrawable_.x, lastDrawable_.y);
    device.resolutionApplier = [this](int w, int h, bool fullScreen) { applyResolution(w, h, fullScreen); };
    device.setResolution(lastDrawable_.x, lastDrawable_.y, false);
    device.screenSleepApplier = [](bool neverSleep) {
        if (neverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    };
    // Applied once by hand, because the setting may predate the callback.
    device.screenSleepApplier(device.screenNeverSleeps());
    if (!options_.hidden)
        device.linkOpener = [this](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0)
                engine_.log().warning(std::string("Could not open a link: ") + SDL_GetError());
        };
    engine_.log().info(std::string("Window: ") + SDL_GetCurrentVideoDriver() + ", " +
                       (gles_ ? "OpenGL ES 3" : "OpenGL 3.3 core") + " context");
}

// Tries OpenGL ES 3.0 first, then desktop 3.3 core, with a new window for each attempt. Success
// leaves the context current; failure leaves no window and sets error_.
bool WindowSystem::createContext(uint32_t flags) {
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
                                {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}};
    for (const Attempt& a : attempts) {
        if (a.gles && options_.desktopGlOnly)
            continue;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        // The window must be created with the context's attributes in force (EGL picks its
        // configuration from them).
        native_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
        // A window that cannot be created ends the search; only a failed context moves on to the
        // next profile.
        if (!native_->window)
            break;
        context_ = SDL_GL_CreateContext(native_->window);
        if (context_) {
            gles_ = a.gles;
            SDL_GL_MakeCurrent(native_->window, context_);
            // A hidden window never waits for the display, even with vsync on.
            SDL_GL_SetSwapInterval(options_.vsync && !options_.hidden ? 1 : 0);
            return true;
        }
        SDL_DestroyWindow(native_->window);
        // Cleared so that the destructor cannot destroy the same window again.
        native_->window = nullptr;
    }
    error_ = std::string("no GL context: ") + SDL_GetError();
    return false;
}

// Clears the device's callbacks first, since some of them capture this object. The release
// listeners then run with the context current, so they can still delete GL objects, and the
// context goes before its window.
WindowSystem::~WindowSystem() {
    Device& device = engine_.device();
    device.resolutionApplier = nullptr;
    device.screenSleepApplier = nullptr;
    device.linkOpener = nullptr;
    if (context_) {
        makeCurrent();
        for (auto& release : releaseListeners_)
            release();
        SDL_GL_DeleteContext(context_);
    }
    if (native_->window)
        SDL_DestroyWindow(native_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowSystem::addContextReleaseListener(std::function<void()> listener) {
    releaseListeners_.push_back(std::move(listener));
}

// In pixels, which on a high-density display can exceed the window's own size. Without a window,
// the size asked for in the options.
glm::ivec2 WindowSystem::drawableSize() const {
    glm::ivec2 size{options_.width, options_.height};
    if (native_->window)
        SDL_GL_GetDrawableSize(native_->window, &size.x, &size.y);
    return size;
}

// Scales a point from window units to the game's resolution: in a 1280x720 window with a 1920x1080
// screen, (640, 360) becomes (960, 540). The minimum of 1 avoids dividing by zero.
glm::vec2 WindowSystem::toOutputPixels(glm::vec2 windowPoint) const {
    int w = 1, h = 1;
    if (native_->window)
        SDL_GetWindowSize(native_->window, &w, &h);
    const Device& device = engine_.device();
    return {windowPoint.x * float(device.screenWidth()) / float(std::max(w, 1)),
            windowPoint.y * float(device.screenHeight()) / float(std::max(h, 1))};
}

void WindowSystem::makeCurrent() {
    if (context_)
        SDL_GL_MakeCurrent(native_->window, context_);
}

void WindowSystem::beginFrame(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Size changes are handled before the listeners run, so they see the new resolution when
        // they convert a point from the same event.
        if (event.type == SDL_QUIT)
            engine.device().quit();
        else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(native_->window) &&
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            handleSizeChange();
        for (auto& listener : native_->listeners)
            listener(event);
    }
}

// Keeps the ratio between the game's resolution and the drawable. If the game renders 1280x720
// into 1600x900 and the window shrinks to 800x450, the game gets 640x360.
void WindowSystem::handleSizeChange() {
    glm::ivec2 now = drawableSize();
    if (now == lastDrawable_ || lastDrawable_.x <= 0 || lastDrawable_.y <= 0)
        return;
    Device& device = engine_.device();
    if (outputRequested_) { // the game asked for this output size along with the switch
        outputRequested_ = false;
        // Recorded even though nothing is rescaled, so the next resize is measured from this size.
        lastDrawable_ = now;
        return;
    }
    int w = std::max(1, device.screenWidth() * now.x / lastDrawable_.x);
    int h = std::max(1, device.screenHeight() * now.y / lastDrawable_.y);
    lastDrawable_ = now;
    device.setResolution(w, h, device.fullScreen());
}

void WindowSystem::applyResolution(int width, int height, bool fullScreen) {
    if (!native_->window || options_.hidden)
        return;
    // The desktop full-screen flag includes the plain full-screen bit, so this is true for either
    // kind.
    bool isFull = (SDL_GetWindowFlags(native_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (isFull == fullScreen)
        return;
    // Tells handleSizeChange that the coming size event belongs to this switch and must not
    // rescale the resolution.
    outputRequested_ = true;
    SDL_SetWindowFullscreen(native_->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowSystem::endFrame(Engine&) {
    if (native_->window && !options_.hidden)
        SDL_GL_SwapWindow(native_->window);
    // Blocks until the GPU has finished the frame's commands; this also applies to a hidden
    // window, which is never swapped.
    if (context_ && options_.finishAfterPresent)
        glFinish();
}

} // namespace skyramp
