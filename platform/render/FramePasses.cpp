#include "platform/render/FramePasses.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/LiveList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualityLevels.h"
#include "platform/render/RendererGpu.h"
#include "platform/window/WindowSystem.h"

namespace skyramp {

namespace {

constexpr float kShadowRadius = 45.0f; // metres around the point the camera looks at

// What the passes of one frame share: set up before the first, filled in pass by pass.
struct Frame {
    Engine& engine;
    RendererGpu& gpu;
    WindowSystem& window;
    const ScreenEffects& effects;
    RenderStats& stats;
    const QualitySettings& q;
    glm::ivec2 outSize;
    bool toWindow = false;
    GLuint frameFbo = 0;
    Camera* camera = nullptr;
    bool blur = false, nitro = false;
    int samples = 0;
    bool edgeFilter = false;
    glm::ivec2 sceneSize{0};
    GLuint sceneFbo = 0, sceneTexture = 0;
    const Material* sky = nullptr;
    FrameView view{};
    bool shadows = false;
    Frustum lightVolume{};
    bool layered = false;
    GLuint overlayTexture = 0;

    void bindFrame() const {
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glViewport(0, 0, outSize.x, outSize.y);
    }
};

FrameView viewFor(const Camera& camera, glm::ivec2 size, const QualitySettings& q, const Material* sky,
                  const DirectionalLight* light) {
    FrameView v;
    const SceneObject& o = camera.gameObject();
    v.farDistance = std::min(camera.farClip, q.drawDistance);
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix(float(size.x) / float(size.y), v.farDistance);
    v.viewProjection = v.projection * v.view;
    v.frustum = Frustum::fromMatrix(v.viewProjection);
    v.cameraPosition = o.position();
    v.cameraForward = o.forward();
    v.cameraRight = o.right();
    v.cameraUp = o.up();
    v.fogStart = v.farDistance * 0.5f;
    v.fogEnd = v.farDistance;

    // Ambient light and haze come from the sky, so a scene takes on its location's mood.
    glm::vec3 skyColor(0.55f, 0.62f, 0.72f), groundColor(0.35f, 0.33f, 0.3f);
    v.fogColor = camera.background;
    if (sky) {
        skyColor = glm::mix(sky->sky.zenith, sky->sky.horizon, 0.6f);
        groundColor = glm::mix(sky->sky.ground, sky->sky.horizon, 0.3f);
        v.fogColor = sky->sky.horizon;
    }
    float ambient = light ? light->ambientIntensity : 0.5f;
    v.ambientSky = skyColor * ambient * 1.2f;
    v.ambientGround = groundColor * ambient;
    if (light) {
        v.lightDirection = light->direction();
        v.lightColor = light->color * light->intensity;
        v.shadowStrength = light->shadowStrength;
    } else {
        v.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
        v.lightColor = glm::vec3(0.8f);
    }
    return v;
}

// 0 within 8 m of the camera, then one more each time the distance doubles, up to 64 m; all
// beyond is one band: what is far covers little of the screen, and there the copies of a mesh
// (pedestrians along a street, props) are better drawn together.
int distanceBand(float distance) {
    return distance < 8.0f ? 0 : std::min(4, 1 + int(std::log2(distance / 8.0f)));
}

bool castsShadow(const MeshRenderer& r) {
    return r.castShadows && r.material->shading != Material::Shading::Sky && !r.material->transparent;
}

// How far the camera is from the nearest point of the item's box.
float nearestDistance(const DrawItem& item, const glm::vec3& camera) {
    return glm::length(glm::max(glm::abs(camera - item.boxCentre) - item.boxHalfSize, glm::vec3(0.0f)));
}

// The parts `accepts` keeps, as one item: the run of the mesh from the first part kept to the
// last, one draw, with the box of the parts kept. The parts between that are not kept are drawn
// too, but they lie outside what is seen, so they cost only their vertices.
template <class Accepts>
void addPartRun(const std::vector<DrawItem>& parts, Accepts accepts, std::vector<DrawItem>& out,
                const glm::vec3& camera) {
    DrawItem* run = nullptr;
    glm::vec3 low(0.0f), high(0.0f);
    for (const DrawItem& part : parts) {
        if (!accepts(part))
            continue;
        const glm::vec3 partLow = part.boxCentre - part.boxHalfSize,
                        partHigh = part.boxCentre + part.boxHalfSize;
        if (!run) {
            out.push_back(part);
            run = &out.back();
            low = partLow;
            high = partHigh;
            continue;
        }
        low = glm::min(low, partLow);
        high = glm::max(high, partHigh);
        run->indexCount = part.firstIndex + part.indexCount - run->firstIndex;
    }
    if (!run)
        return;
    run->boxCentre = run->centre = (low + high) * 0.5f;
    run->boxHalfSize = (high - low) * 0.5f;
    run->radius = glm::length(run->boxHalfSize);
    run->distance = glm::length(run->centre - camera);
}

Frame beginFrame(const FrameSources& s, RenderStats& stats) {
    Device& device = s.engine.device();
    const QualitySettings& q = qualitySettings(device.qualityLevel(), s.gpu.software);
    Frame f{s.engine,
            s.gpu,
            s.window,
            s.effects,
            stats,
            q,
            glm::ivec2(std::max(1, device.screenWidth()), std::max(1, device.screenHeight()))};
    RendererGpu& gpu = s.gpu;
    // A visible window of the output's size is the frame itself: drawing there saves the
    // full-screen copy from an output target (a software renderer pays for every pixel copied).
    // An output target is kept when the output is scaled to the window, when the window is
    // hidden (nothing is presented) or when frames must stay readable (screenshots).
    f.toWindow = !s.window.hidden() && !s.keepFrameReadable && s.window.drawableSize() == f.outSize;
    if (f.toWindow)
        gpu.output.release();
    else
        gpu.output.ensure(f.outSize, false);
    f.frameFbo = f.toWindow ? 0 : gpu.output.framebuffer();
    glFrontFace(GL_CW); // the engine's left-handed world: front faces turn clockwise on screen
    glDisable(GL_SCISSOR_TEST);

    f.camera = Camera::current(s.engine);
    f.blur = f.camera && s.effects.motionBlur && s.effects.motionBlurAmount > 0.0f;
    f.nitro = f.camera && s.effects.nitro && s.effects.nitroIntensity > 0.0f;
    // Edges are smoothed at every level: by multisampling where it is cheap (GPUs at the levels
    // that ask for it), else by the edge filter of the final copy. Either way the view is drawn
    // into a target of its own and copied to the output.
    f.samples = gpu.software ? 0 : q.msaaSamples;
    f.edgeFilter = f.samples == 0;
    if (!f.camera) {
        gpu.scene.release();
        return f;
    }
    const float renderScale = q.renderScale * device.sceneScale();
    f.sceneSize = glm::max(glm::ivec2(1), glm::ivec2(glm::vec2(f.outSize) * renderScale + 0.5f));
    gpu.scene.ensure(f.sceneSize, true, f.samples);
    f.sky = s.sky && s.sky->shading == Material::Shading::Sky ? s.sky.get() : nullptr;
    return f;
}

// ---- the 3D view ---------------------------------------------------------------------------

// Aims the shadow map's box first, so only what stands in it is drawn there, and sorts what the
// camera and the light see.
void cullScene(Frame& f) {
    RendererGpu& gpu = f.gpu;
    DirectionalLight* light = DirectionalLight::current(f.engine);
    f.view = viewFor(*f.camera, f.sceneSize, f.q, f.sky, light);
    f.shadows =
        light && light->castShadows && f.engine.device().shadowQuality() == Device::ShadowQuality::All;
    if (f.shadows) {
        gpu.shadow.ensure(f.q.shadowMapSize, f.q.filteredShadows);
        glm::vec3 focus = f.view.cameraPosition + f.camera->gameObject().forward() * (kShadowRadius * 0.7f);
        gpu.shadow.aim(f.view.lightDirection, focus, kShadowRadius);
        f.lightVolume = Frustum::fromMatrix(gpu.shadow.lightViewProjection());
    }
    gpu.casters.clear();
    gpu.opaque.clear();
    gpu.transparent.clear();
    for (MeshRenderer* r : LiveList<MeshRenderer>::items()) {
        if (&r->engine() != &f.engine || !r->mesh || !r->material || r->mesh->empty())
            continue;
        DrawItem item = drawItemFor(*r, f.view.cameraPosition);
        const bool caster =
            f.shadows && castsShadow(*r) && f.lightVolume.intersectsBox(item.boxCentre, item.boxHalfSize);
        const bool seen = r->drawnInView && f.view.frustum.intersectsBox(item.boxCentre, item.boxHalfSize);
        std::vector<DrawItem>& surfaces = r->material->transparent ? gpu.transparent : gpu.opaque;
        if ((caster || seen) && !r->parts.empty() &&
            nearestDistance(item, f.view.cameraPosition) < r->wholeBeyond) {
            gpu.parts.clear();
            for (const MeshPart& part : r->parts)
                gpu.parts.push_back(drawItemForPart(*r, item.model, part, f.view.cameraPosition));
            if (caster)
                addPartRun(
                    gpu.parts,
                    [&](const DrawItem& p) {
                        return f.lightVolume.intersectsBox(p.boxCentre, p.boxHalfSize);
                    },
                    gpu.casters, f.view.cameraPosition);
            if (seen)
                addPartRun(
                    gpu.parts,
                    [&](const DrawItem& p) {
                        return f.view.frustum.intersectsBox(p.boxCentre, p.boxHalfSize);
                    },
                    surfaces, f.view.cameraPosition);
            continue;
        }
        if (caster)
            gpu.casters.push_back(item);
        if (seen)
            surfaces.push_back(item);
    }
    // Near to far fills the depth buffer early, in bands of distance that double; within a band
    // the draws are grouped by texture, material and mesh, so each switch is made once. Blended
    // surfaces go far to near.
    std::sort(gpu.opaque.begin(), gpu.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        const int bandA = distanceBand(a.distance), bandB = distanceBand(b.distance);
        if (bandA != bandB)
            return bandA < bandB;
        const Material *ma = a.renderer->material.get(), *mb = b.renderer->material.get();
        if (ma->texture != mb->texture)
            return std::less<>()(ma->texture.get(), mb->texture.get());
        if (ma != mb)
            return std::less<>()(ma, mb);
        if (a.renderer->mesh != b.renderer->mesh) // copies of a mesh go out in one draw
            return std::less<>()(a.renderer->mesh.get(), b.renderer->mesh.get());
        return a.distance < b.distance;
    });
    // Depth alone: the order does not change the map, so copies of a shape go side by side.
    std::stable_sort(gpu.casters.begin(), gpu.casters.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::less<>()(a.renderer->mesh.get(), b.renderer->mesh.get());
    });
    std::sort(gpu.transparent.begin(), gpu.transparent.end(),
              [](auto& a, auto& b) { return a.distance > b.distance; });
}

void drawShadowMap(Frame& f) {

    if (!f.shadows)
        return;
    RendererGpu& gpu = f.gpu;
    // A map that already holds these casters under this box is kept: a render-target switch and
    // the map's fill saved.
    if (gpu.shadowContents.changed(gpu.shadow.lightViewProjection(), gpu.shadow.version(), gpu.casters))
        gpu.meshes.drawShadowCasters(gpu.casters, gpu.shadow, gpu.cache, f.stats);
    f.view.shadows = true;
    f.view.shadowMatrix = gpu.shadow.textureMatrix();
    f.view.shadowVolume = f.lightVolume;
    f.view.shadowTaps = f.q.shadowTaps;
    f.view.shadowTexel = 0.75f / float(gpu.shadow.size());
    f.view.shadowNormalOffset = gpu.shadow.texelWorldSize() * 1.5f;
}

void drawReflections(Frame& f) {
    RendererGpu& gpu = f.gpu;
    gpu.reflection.render(f.engine, gpu.opaque, f.view, f.sceneSize,
                          PlanarReflection::scaleFor(f.engine.device().qualityLevel()), f.sky, gpu.meshes,
                          gpu.sky, gpu.cache, gpu.emptyVao, f.stats);
}

GLuint shadowTextureOf(const Frame& f) {
    return f.view.shadows ? f.gpu.shadow.depthTexture() : 0;
}

void drawOpaque(Frame& f) {
    RendererGpu& gpu = f.gpu;
    gpu.scene.bind();
    glClearColor(f.view.fogColor.r, f.view.fogColor.g, f.view.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gpu.meshes.setTrilinear(f.q.trilinear);
    gpu.meshes.drawSurfaces(gpu.opaque, false, f.view, shadowTextureOf(f), gpu.cache, f.stats);
    gpu.reflection.blendOverMirrors(gpu.opaque, f.view, f.sceneSize, gpu.cache, f.stats);
}

void drawSky(Frame& f) {
    if (!f.sky)
        return;
    f.gpu.sky.setFaceSize(f.q.skyFaceSize);
    f.gpu.sky.draw(*f.sky, f.view, f.gpu.emptyVao);
    ++f.stats.drawCalls;
    ++f.stats.triangles;
}

void drawTransparent(Frame& f) {
    RendererGpu& gpu = f.gpu;
    gpu.meshes.drawSurfaces(gpu.transparent, true, f.view, shadowTextureOf(f), gpu.cache, f.stats);
    gpu.marks.draw(f.engine, f.view, f.stats);
    gpu.effects.clear();
    for (ParticleSystem* p : LiveList<ParticleSystem>::items())
        if (&p->engine() == &f.engine) {
            p->emissionFraction = f.q.particleFraction;
            if (p->aliveCount() > 0)
                gpu.effects.push_back(p);
        }
    gpu.particles.draw(gpu.effects, f.view, f.stats);
}

// The view as a plain picture: multisamples resolved, or a smaller view's edges smoothed.
void resolveView(Frame& f) {
    RendererGpu& gpu = f.gpu;
    f.sceneFbo = gpu.scene.framebuffer();
    f.sceneTexture = gpu.scene.colorTexture();
    if (f.samples > 0) {
        gpu.resolved.ensure(f.sceneSize, false);
        blitColor(f.sceneFbo, f.sceneSize, gpu.resolved.framebuffer(), f.sceneSize);
        f.sceneFbo = gpu.resolved.framebuffer();
        f.sceneTexture = gpu.resolved.colorTexture();
    } else if (f.edgeFilter && f.sceneSize != f.outSize) {
        // A smaller view is smoothed at its own size, a quarter of the output's pixels at the
        // low level, then only scaled: the filter costs a software renderer a look-up per
        // pixel each, and in the scaling copy it would pay for every output pixel.
        gpu.resolved.ensure(f.sceneSize, false);
        gpu.resolved.bind();
        gpu.post.copy(f.sceneTexture, f.sceneSize, true);
        ++f.stats.drawCalls;
        ++f.stats.triangles;
        f.sceneFbo = gpu.resolved.framebuffer();
        f.sceneTexture = gpu.resolved.colorTexture();
        f.edgeFilter = false; // done
    }
}

// ---- the whole frame -----------------------------------------------------------------------

// The interface of every overlay source, in system order. With a 3D view it is kept as a layer
// and put on by the final copy; motion blur keeps its frames for the next, so it has the
// interface drawn over its result instead.
void layInterface(Frame& f) {
    RendererGpu& gpu = f.gpu;
    gpu.overlayList.clear();
    gpu.overlayList.screenSize = f.outSize;
    f.engine.forEachSystem([&](EngineSystem& system) {
        if (auto* source = dynamic_cast<OverlaySource*>(&system)) {
            gpu.sourceList.clear();
            gpu.sourceList.screenSize = f.outSize;
            source->buildOverlay(gpu.sourceList);
            gpu.overlayList.quads.insert(gpu.overlayList.quads.end(), gpu.sourceList.quads.begin(),
                                         gpu.sourceList.quads.end());
        }
    });
    f.layered = f.camera && !f.blur;
    if (!f.layered) {
        gpu.overlayLayer.release();
        return;
    }
    // Speed lines go into the 3D view's picture, under the interface as before.
    glBindFramebuffer(GL_FRAMEBUFFER, f.sceneFbo);
    glViewport(0, 0, f.sceneSize.x, f.sceneSize.y);
    gpu.speedLines.draw(f.effects, float(f.engine.time().time()), f.outSize, f.stats);
    f.overlayTexture = gpu.overlayLayer.update(gpu.overlayList, f.outSize, gpu.overlay, gpu.cache, f.stats);
    f.stats.overlayPixelsRedrawn = gpu.overlayLayer.lastRedrawnPixels();
}

// The final copy into the frame: with motion blur or the nitro look through the effects, else a
// plain copy with the interface layer; without a view the frame is cleared.
void composite(Frame& f) {
    RendererGpu& gpu = f.gpu;
    if (f.blur || f.nitro) {
        RenderTarget& target = gpu.history[gpu.historyIndex];
        if (f.blur) {
            target.ensure(f.outSize, false);
            target.bind();
        } else {
            f.bindFrame();
        }
        RenderTarget& previous = gpu.history[1 - gpu.historyIndex];
        GLuint history =
            f.blur && gpu.historyValid && previous.size() == f.outSize ? previous.colorTexture() : 0;
        gpu.post.draw(f.sceneTexture, f.sceneSize, history,
                      std::clamp(f.effects.motionBlurAmount, 0.0f, 0.95f),
                      f.nitro ? std::clamp(f.effects.nitroIntensity, 0.0f, 1.0f) : 0.0f,
                      float(f.engine.time().unscaledTime()), float(f.outSize.x) / float(f.outSize.y),
                      f.edgeFilter, f.overlayTexture, gpu.emptyVao);
        ++f.stats.drawCalls;
        if (f.blur) {
            blitColor(target.framebuffer(), f.outSize, f.frameFbo, f.outSize);
            gpu.historyIndex = 1 - gpu.historyIndex;
        }
        gpu.historyValid = f.blur;
    } else if (f.camera) {
        f.bindFrame();
        f.stats.drawCalls +=
            gpu.post.copyWithOverlay(f.sceneTexture, f.sceneSize, f.edgeFilter, f.overlayTexture, f.outSize,
                                     gpu.overlayLayer.coveredAreas(), gpu.overlayLayer.clearAreas());
        ++f.stats.triangles;
        gpu.historyValid = false;
    } else {
        f.bindFrame();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gpu.historyValid = false;
    }
}

// What is not in the layer goes over the frame as it is: the whole interface without one, else
// its part that changes all the time.
void drawInterface(Frame& f) {
    RendererGpu& gpu = f.gpu;
    if (!f.blur) {
        gpu.history[0].release(); // motion blur's frames are kept only while it runs
        gpu.history[1].release();
    }
    if (!f.layered) {
        f.bindFrame();
        if (f.camera)
            gpu.speedLines.draw(f.effects, float(f.engine.time().time()), f.outSize, f.stats);
        gpu.overlay.draw(gpu.overlayList, f.outSize, gpu.cache, f.stats);
    } else if (size_t live = gpu.overlayLayer.liveFrom(); live < gpu.overlayList.quads.size()) {
        f.bindFrame();
        gpu.sourceList.quads.assign(gpu.overlayList.quads.begin() + std::ptrdiff_t(live),
                                    gpu.overlayList.quads.end());
        gpu.overlay.draw(gpu.sourceList, f.outSize, gpu.cache, f.stats);
    }
}

void present(Frame& f) {
    f.gpu.frameValid = !f.toWindow;
    if (!f.toWindow && !f.window.hidden())
        blitColor(f.gpu.output.framebuffer(), f.outSize, 0, f.window.drawableSize());
    glBindVertexArray(0);
}

struct Pass {
    void (*draw)(Frame&);
    double RenderStats::Passes::*figure; // where its time goes when passes are measured
    bool needsView;                      // drawn only when a camera looks at the scene
};

constexpr Pass kPasses[] = {
    {cullScene, &RenderStats::Passes::shadow, true},
    {drawShadowMap, &RenderStats::Passes::shadow, true},
    {drawReflections, &RenderStats::Passes::reflection, true},
    {drawOpaque, &RenderStats::Passes::opaque, true},
    {drawSky, &RenderStats::Passes::sky, true},
    {drawTransparent, &RenderStats::Passes::transparent, true},
    {resolveView, &RenderStats::Passes::post, true},
    {layInterface, &RenderStats::Passes::overlay, false},
    {composite, &RenderStats::Passes::post, false},
    {drawInterface, &RenderStats::Passes::overlay, false},
    {present, &RenderStats::Passes::present, false},
};

} // namespace

void drawFramePasses(const FrameSources& sources, RenderStats& stats) {
    using Clock = std::chrono::steady_clock;
    Frame frame = beginFrame(sources, stats);
    Clock::time_point passStart = Clock::now();
    for (const Pass& pass : kPasses) {
        if (pass.needsView && !frame.camera)
            continue;
        pass.draw(frame);
        // A measured pass is waited for, so its time is its whole cost.
        if (sources.measurePasses) {
            glFinish();
            Clock::time_point now = Clock::now();
            stats.passMilliseconds.*pass.figure +=
                std::chrono::duration<double, std::milli>(now - passStart).count();
            passStart = now;
        }
    }
}

} // namespace skyramp
