#pragma once
#include "platform/render/Material.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ScreenEffects.h"

namespace skyramp {

class Engine;
class WindowSystem;
struct RendererGpu;

// What a frame is drawn from, besides the GL state in `gpu`.
struct FrameSources {
    Engine& engine;
    RendererGpu& gpu;
    WindowSystem& window;
    const ScreenEffects& effects;
    const MaterialPtr& sky;
    bool keepFrameReadable = false;
    bool measurePasses = false; // wait for the GPU after each pass and add its time to its figure
};

// Draws one frame as an ordered list of passes: the scene is culled and the shadow map drawn,
// then the mirror pictures, the opaque surfaces, the sky, the transparent ones, the view's
// resolve, the interface's layer, the final copy with its effects, the interface's live part and
// the present. The passes that need a 3D view are skipped without a camera.
void drawFramePasses(const FrameSources& sources, RenderStats& stats);

} // namespace skyramp
