#pragma once
#include <cstdint>

namespace skyramp {

// Figures of the last rendered frame, for benchmarks and the debug log.
struct RenderStats {
    double cpuMilliseconds = 0.0; // building and submitting the frame
    double gpuMilliseconds = 0.0; // until the GPU finished it (measured only when asked for)
    int drawCalls = 0;
    int textureSwitches = 0; // binds of a texture other than the one bound, in the frame's draws
    int64_t triangles = 0;
    int shadowCasters = 0; // meshes drawn into the shadow map (0 when the last frame's map was kept)
    int uploads = 0;       // meshes and textures sent to the GPU this frame
    int64_t overlayPixelsRedrawn = 0; // of the kept 2D layer (OverlayLayer); 0 when it did not change
    int64_t framesRendered = 0;
    // Where the frame went, pass by pass, in milliseconds until the GPU finished each (measured
    // only with RenderSystem::setMeasureGpu, which waits after every pass).
    struct Passes {
        double shadow = 0.0, reflection = 0.0, opaque = 0.0, sky = 0.0, transparent = 0.0, post = 0.0,
               overlay = 0.0, present = 0.0;
    } passMilliseconds;
};

} // namespace skyramp
