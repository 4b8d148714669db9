#pragma once
#include <epoxy/gl.h>
#include <vector>

#include "platform/render/GpuCache.h"
#include "platform/render/GroundMarkPass.h"
#include "platform/render/MeshPass.h"
#include "platform/render/Overlay.h"
#include "platform/render/OverlayLayer.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/PlanarReflection.h"
#include "platform/render/PostPass.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShadowContents.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/SpeedLinesPass.h"

namespace skyramp {

class ParticleSystem;

// Everything the renderer keeps in the GL context; freed while the context is still current.
struct RendererGpu {
    explicit RendererGpu(bool anisotropy) : cache(anisotropy) {}
    ~RendererGpu() { glDeleteVertexArrays(1, &emptyVao); }
    RendererGpu(const RendererGpu&) = delete;
    RendererGpu& operator=(const RendererGpu&) = delete;

    GpuCache cache;
    MeshPass meshes;
    SkyPass sky;
    ParticlePass particles;
    GroundMarkPass marks;
    SpeedLinesPass speedLines;
    PostPass post;
    OverlayPass overlay;
    OverlayLayer overlayLayer;
    ShadowMap shadow;
    ShadowContents shadowContents;
    PlanarReflection reflection;
    RenderTarget scene, resolved, output, history[2];
    int historyIndex = 0;
    bool historyValid = false;
    GLuint emptyVao = 0;
    bool software = false;
    bool frameValid = false;
    // Kept from frame to frame so their storage is reused.
    std::vector<DrawItem> casters, opaque, transparent;
    std::vector<DrawItem> parts; // one merged mesh's parts, while it is culled
    std::vector<const ParticleSystem*> effects;
    OverlayList overlayList, sourceList;
};

} // namespace skyramp
