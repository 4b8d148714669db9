/*
 * Owns the renderer's GL state and drives each frame. The first render() with a usable window
 * builds that state through prepare(); later ones just make the context current, hand everything
 * to drawFramePasses and collect the statistics. The sky and effect settings live outside the GL
 * state, so they work without a window. A failed build or a released context stops drawing for
 * good, while a missing window is tried again next frame. readFrame() and saveScreenshot() read
 * the output target that the last frame left.
 */
#include "platform/render/RenderSystem.h"

#include <chrono>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/render/FramePasses.h"
#include "platform/render/RendererGpu.h"
#include "platform/render/Screenshot.h"
#include "platform/window/WindowSystem.h"

namespace skyramp {

namespace {

using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Asks the driver of the current context, so call it after makeCurrent(). A null name counts as
// not software.
bool isSoftwareRenderer() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name &&
           (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software"));
}

} // namespace

// contextGone outlives the freed gpu, so prepare() can tell a released context from one not yet
// set up and does not build again.
struct RenderSystem::GpuHolder {
    std::unique_ptr<RendererGpu> gpu;
    bool contextGone = false;
};

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // Still set only while the window (and so the context) is alive.
    if (holder_ && holder_->gpu && window_) {
        // GL deletes act on the current context, so it has to be this window's before the objects
        // go.
        window_->makeCurrent();
        holder_->gpu.reset();
    }
}

RenderSystem* RenderSystem::in(const Engine& engine) {
    return engine.system<RenderSystem>();
}

MaterialPtr RenderSystem::skyOf(const Engine& engine) {
    RenderSystem* renderer = in(engine);
    return renderer ? renderer->sky_ : nullptr;
}

ScreenEffects* RenderSystem::effectsOf(const Engine& engine) {
    RenderSystem* renderer = in(engine);
    return renderer ? &renderer->effects_ : nullptr;
}

void RenderSystem::sceneUnloading(Engine& engine, Scene& scene) {
    // Unloading a scene other than the active one must not clear the look of the scene on screen.
    if (&scene != &engine.activeScene())
        return;
    sky_.reset();
    effects_ = ScreenEffects{};
}

bool RenderSystem::prepare(Engine& engine) {
    if (failed_ || (holder_ && holder_->contextGone))
        return false;
    if (holder_ && holder_->gpu) {
        window_->makeCurrent();
        return true;
    }
    WindowSystem* window = engine.system<WindowSystem>();
    if (!window || !window->ok())
        return false;
    window_ = window;
    window->makeCurrent();
    bool software = isSoftwareRenderer();
    auto gpu = std::make_unique<RendererGpu>(!software &&
                                             epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"));
    std::string error;
    GlProgram::SetUpScope linkOnFirstUse; // the first frames link only the programs they draw with
    // The chain stops at the first failure, so error holds that pass's message. The half-built gpu
    // is freed on return, while the context is still current.
    if (!gpu->meshes.build(error) || !gpu->sky.build(error) || !gpu->particles.build(error) ||
        !gpu->marks.build(error) || !gpu->speedLines.build(error) || !gpu->post.build(error) ||
        !gpu->overlay.build(error) || !gpu->reflection.build(error)) {
        engine.log().error("Renderer: " + error);
        failed_ = true;
        return false;
    }
    glGenVertexArrays(1, &gpu->emptyVao);
    gpu->software = software;
    holder_ = std::make_shared<GpuHolder>();
    holder_->gpu = std::move(gpu);
    // The listener holds a weak pointer and not this: it may run after the renderer is destroyed,
    // and then lock() fails and it does nothing.
    std::weak_ptr<GpuHolder> weak = holder_;
    window->addContextReleaseListener([weak] {
        if (auto h = weak.lock()) {
            h->gpu.reset();
            h->contextGone = true;
        }
    });
    engine.log().info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                      ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void RenderSystem::render(Engine& engine) {
    if (!prepare(engine))
        return;
    Clock::time_point start = Clock::now();
    int64_t frames = stats_.framesRendered;
    // Clears the last frame's figures; the running frame count alone is carried over.
    stats_ = RenderStats{};
    stats_.framesRendered = frames + 1;
    RendererGpu& gpu = *holder_->gpu;
    gpu.cache.uploadsThisFrame = 0;
    drawFramePasses({engine, gpu, *window_, effects_, sky_, keepFrameReadable_, measurePasses_}, stats_);
    stats_.uploads = gpu.cache.uploadsThisFrame;
    if (stats_.framesRendered % 600 == 0) {
        gpu.meshes.sweep();
        gpu.cache.sweep();
    }
    stats_.cpuMilliseconds = millisecondsSince(start);
    // Measured from the same start as the CPU time, so it includes that time: 3 ms of calls and 5
    // ms more waiting give 8.
    if (measureGpu_) {
        glFinish();
        stats_.gpuMilliseconds = millisecondsSince(start);
    }
}

bool RenderSystem::hasFrame() const {
    return holder_ && holder_->gpu && holder_->gpu->frameValid;
}

Image RenderSystem::readFrame() {
    Image image;
    if (!hasFrame())
        return image;
    window_->makeCurrent();
    RendererGpu& gpu = *holder_->gpu;
    glm::ivec2 size = gpu.output.size();
    image.width = size.x;
    image.height = size.y;
    std::vector<uint8_t> bottomUp(size_t(size.x) * size_t(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.output.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.rgba.resize(bottomUp.size());
    size_t row = size_t(size.x) * 4;
    // GL returns the bottom row first. With a height of 3, image row 0 is copied from row 2, row 1
    // from row 1 and row 2 from row 0.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&image.rgba[size_t(y) * row], &bottomUp[size_t(size.y - 1 - y) * row], row);
    image.version = 1;
    return image;
}

bool RenderSystem::saveScreenshot(const std::string& path, std::string& error) {
    if (!hasFrame()) {
        error = "no frame has been rendered";
        return false;
    }
    return writePng(readFrame(), path, error);
}

} // namespace skyramp
