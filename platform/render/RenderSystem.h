#pragma once
#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ScreenEffects.h"

namespace skyramp {

class Engine;
class WindowSystem;

// Renders the frame in the engine's render step: the current camera's view of every mesh
// renderer (with the sun's shadows and the scene's sky), particles, the full-screen effects,
// then every OverlaySource system's 2D list in system order, at the device's output
// resolution, scaled to the window. Follows Device::qualityLevel (see QualityLevels.h) and
// Device::shadowQuality every frame.
//
// It draws only when a WindowSystem with a GL context is in the engine; without one it still
// keeps the sky and effect settings, so game code and its tests can always use it.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The engine's renderer, or nullptr when the engine was put together without one. A
    // look-up only: the renderer is added with the engine's other systems.
    static RenderSystem* in(const Engine& engine);
    // The loaded scene's sky, or nullptr (no sky, or no renderer).
    static MaterialPtr skyOf(const Engine& engine);
    // The full-screen effects of the engine's renderer, or nullptr without one.
    static ScreenEffects* effectsOf(const Engine& engine);

    // The sky of the loaded scene; cleared when that scene unloads. nullptr: camera background.
    void setSkyMaterial(MaterialPtr sky) { sky_ = std::move(sky); }
    const MaterialPtr& skyMaterial() const { return sky_; }

    ScreenEffects& effects() { return effects_; }
    const RenderStats& stats() const { return stats_; }
    // Waits for the GPU after each frame to time it (slows the frame; benchmarks only).
    void setMeasureGpu(bool on) { measureGpu_ = on; }
    // Also waits after every pass and times it (RenderStats::passMilliseconds; profiling only).
    void setMeasurePasses(bool on) { measurePasses_ = on; }

    // Keep every frame readable (readFrame, screenshots) in a visible window too. Otherwise a
    // window whose size is the output's gets the frame drawn straight into it, and only hidden
    // windows and scaled outputs keep a copy to read.
    void setKeepFrameReadable(bool on) { keepFrameReadable_ = on; }

    // Whether a frame has been drawn and can be read, and a copy of the last one (rows top first).
    bool hasFrame() const;
    Image readFrame();
    bool saveScreenshot(const std::string& path, std::string& error);

    void render(Engine& engine) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;

private:
    struct GpuHolder;
    bool prepare(Engine& engine);

    MaterialPtr sky_;
    ScreenEffects effects_;
    RenderStats stats_;
    bool measureGpu_ = false;
    bool measurePasses_ = false;
    bool keepFrameReadable_ = false;
    bool failed_ = false;
    WindowSystem* window_ = nullptr;
    std::shared_ptr<GpuHolder> holder_;
};

} // namespace skyramp
