#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GroundMarkPass.h"
#include "platform/render/LiveList.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayLayer.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PlanarReflection.h"
#include "platform/render/PostPass.h"
#include "platform/render/QualityLevels.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ShadowContents.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/SpeedLinesPass.h"
#include "platform/window/WindowSystem.h"

namespace skyramp {

namespace {

constexpr float kShadowRadius = 45.0f; // metres around the point the camera looks at

using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool isSoftwareRenderer() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name &&
           (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software"));
}

} // namespace

// Everything that lives in the GL context; freed while the context is still current.
struct RenderSystem::Gpu {
    explicit Gpu(bool anisotropy) : cache(anisotropy) {}
    ~Gpu() { glDeleteVertexArrays(1, &emptyVao); }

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
    std::vector<DrawItem> casters, opaque, transparent;
    std::vector<const ParticleSystem*> effects;
    OverlayList overlayList, sourceList;
};

struct RenderSystem::GpuHolder {
    std::unique_ptr<Gpu> gpu;
    bool contextGone = false;
};

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // Still set only while the window (and so the context) is alive.
    if (holder_ && holder_->gpu && window_) {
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
    auto gpu =
        std::make_unique<Gpu>(!software && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"));
    std::string error;
    GlProgram::SetUpScope linkOnFirstUse; // the first frames link only the programs they draw with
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
    stats_ = RenderStats{};
    stats_.framesRendered = frames + 1;
    Gpu& gpu = *holder_->gpu;
    gpu.cache.uploadsThisFrame = 0;
    drawFrame(engine, gpu);
    stats_.uploads = gpu.cache.uploadsThisFrame;
    if (stats_.framesRendered % 600 == 0) {
        gpu.meshes.sweep();
        gpu.cache.sweep();
    }
    stats_.cpuMilliseconds = millisecondsSince(start);
    if (measureGpu_) {
        glFinish();
        stats_.gpuMilliseconds = millisecondsSince(start);
    }
}

namespace {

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

bool castsShadow(const MeshRenderer& r) {
    return r.castShadows && r.material->shading != Material::Shading::Sky && !r.material->transparent;
}

} // namespace

void RenderSystem::drawFrame(Engine& engine, Gpu& gpu) {
    Device& device = engine.device();
    const QualitySettings& q = qualitySettings(device.qualityLevel());
    glm::ivec2 outSize(std::max(1, device.screenWidth()), std::max(1, device.screenHeight()));
    // A visible window of the output's size is the frame itself: drawing there saves the
    // full-screen copy from an output target (a software renderer pays for every pixel copied).
    // An output target is kept when the output is scaled to the window, when the window is
    // hidden (nothing is presented) or when frames must stay readable (screenshots).
    bool toWindow = !window_->hidden() && !keepFrameReadable_ && window_->drawableSize() == outSize;
    if (toWindow)
        gpu.output.release();
    else
        gpu.output.ensure(outSize, false);
    GLuint frameFbo = toWindow ? 0 : gpu.output.framebuffer();
    auto bindFrame = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glViewport(0, 0, outSize.x, outSize.y);
    };
    // When passes are measured each one is waited for, so its time is its whole cost.
    Clock::time_point passStart = Clock::now();
    auto passDone = [&](double& milliseconds) {
        if (!measurePasses_)
            return;
        glFinish();
        Clock::time_point now = Clock::now();
        milliseconds += std::chrono::duration<double, std::milli>(now - passStart).count();
        passStart = now;
    };
    RenderStats::Passes& passes = stats_.passMilliseconds;
    glFrontFace(GL_CW); // the engine's left-handed world: front faces turn clockwise on screen
    glDisable(GL_SCISSOR_TEST);

    Camera* camera = Camera::current(engine);
    bool blur = camera && effects_.motionBlur && effects_.motionBlurAmount > 0.0f;
    bool nitro = camera && effects_.nitro && effects_.nitroIntensity > 0.0f;
    // Edges are smoothed at every level: by multisampling where it is cheap (GPUs at the levels
    // that ask for it), else by the edge filter of the final copy. Either way the view is drawn
    // into a target of its own and copied to the output.
    int samples = gpu.software ? 0 : q.msaaSamples;
    bool edgeFilter = samples == 0;
    const float renderScale = q.renderScale * device.sceneScale();
    GLuint sceneFbo = 0, sceneTexture = 0;
    glm::ivec2 sceneSize(0);
    if (!camera)
        gpu.scene.release();
    if (camera) {
        sceneSize = glm::max(glm::ivec2(1), glm::ivec2(glm::vec2(outSize) * renderScale + 0.5f));
        gpu.scene.ensure(sceneSize, true, samples);
        const Material* sky = sky_ && sky_->shading == Material::Shading::Sky ? sky_.get() : nullptr;
        DirectionalLight* light = DirectionalLight::current(engine);
        FrameView view = viewFor(*camera, sceneSize, q, sky, light);

        // The shadow map's box is aimed first, so only what stands in it is drawn there.
        const bool shadows =
            light && light->castShadows && device.shadowQuality() == Device::ShadowQuality::All;
        Frustum lightVolume;
        if (shadows) {
            gpu.shadow.ensure(q.shadowMapSize, q.filteredShadows);
            glm::vec3 focus = view.cameraPosition + camera->gameObject().forward() * (kShadowRadius * 0.7f);
            gpu.shadow.aim(view.lightDirection, focus, kShadowRadius);
            lightVolume = Frustum::fromMatrix(gpu.shadow.lightViewProjection());
        }
        gpu.casters.clear();
        gpu.opaque.clear();
        gpu.transparent.clear();
        for (MeshRenderer* r : LiveList<MeshRenderer>::items()) {
            if (&r->engine() != &engine || !r->mesh || !r->material || r->mesh->data().indices.empty())
                continue;
            DrawItem item = drawItemFor(*r, view.cameraPosition);
            if (shadows && castsShadow(*r) && lightVolume.intersectsBox(item.boxCentre, item.boxHalfSize))
                gpu.casters.push_back(item);
            if (view.frustum.intersectsBox(item.boxCentre, item.boxHalfSize))
                (r->material->transparent ? gpu.transparent : gpu.opaque).push_back(item);
        }
        // Near to far fills the depth buffer early; blended surfaces go far to near.
        std::sort(gpu.opaque.begin(), gpu.opaque.end(),
                  [](auto& a, auto& b) { return a.distance < b.distance; });
        std::sort(gpu.transparent.begin(), gpu.transparent.end(),
                  [](auto& a, auto& b) { return a.distance > b.distance; });

        if (shadows) {
            // A map that already holds these casters under this box is kept: a render-target
            // switch and the map's fill saved.
            if (gpu.shadowContents.changed(gpu.shadow.lightViewProjection(), gpu.shadow.version(),
                                           gpu.casters))
                gpu.meshes.drawShadowCasters(gpu.casters, gpu.shadow, gpu.cache, stats_);
            view.shadows = true;
            view.shadowMatrix = gpu.shadow.textureMatrix();
            view.shadowVolume = lightVolume;
            view.shadowTaps = q.shadowTaps;
            view.shadowTexel = 0.75f / float(gpu.shadow.size());
            view.shadowNormalOffset = gpu.shadow.texelWorldSize() * 1.5f;
        }
        passDone(passes.shadow);

        gpu.reflection.render(engine, gpu.opaque, view, sceneSize,
                              PlanarReflection::scaleFor(device.qualityLevel()), sky, gpu.meshes, gpu.sky,
                              gpu.cache, gpu.emptyVao, stats_);
        passDone(passes.reflection);
        gpu.scene.bind();
        glClearColor(view.fogColor.r, view.fogColor.g, view.fogColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLuint shadowTexture = view.shadows ? gpu.shadow.depthTexture() : 0;
        gpu.meshes.setTrilinear(q.trilinear);
        gpu.meshes.drawSurfaces(gpu.opaque, false, view, shadowTexture, gpu.cache, stats_);
        gpu.reflection.blendOverMirrors(gpu.opaque, view, sceneSize, gpu.cache, stats_);
        passDone(passes.opaque);
        if (sky) {
            gpu.sky.draw(*sky, view, gpu.emptyVao);
            ++stats_.drawCalls;
            ++stats_.triangles;
        }
        passDone(passes.sky);
        gpu.meshes.drawSurfaces(gpu.transparent, true, view, shadowTexture, gpu.cache, stats_);

        gpu.marks.draw(engine, view, stats_);
        gpu.effects.clear();
        for (ParticleSystem* p : LiveList<ParticleSystem>::items())
            if (&p->engine() == &engine) {
                p->emissionFraction = q.particleFraction;
                if (p->aliveCount() > 0)
                    gpu.effects.push_back(p);
            }
        gpu.particles.draw(gpu.effects, view, stats_);
        passDone(passes.transparent);

        sceneFbo = gpu.scene.framebuffer();
        sceneTexture = gpu.scene.colorTexture();
        if (samples > 0) {
            gpu.resolved.ensure(sceneSize, false);
            blitColor(sceneFbo, sceneSize, gpu.resolved.framebuffer(), sceneSize);
            sceneFbo = gpu.resolved.framebuffer();
            sceneTexture = gpu.resolved.colorTexture();
        } else if (edgeFilter && sceneSize != outSize) {
            // A smaller view is smoothed at its own size, a quarter of the output's pixels at the
            // low level, then only scaled: the filter costs a software renderer a look-up per
            // pixel each, and in the scaling copy it would pay for every output pixel.
            gpu.resolved.ensure(sceneSize, false);
            gpu.resolved.bind();
            gpu.post.copy(sceneTexture, sceneSize, true);
            ++stats_.drawCalls;
            ++stats_.triangles;
            sceneFbo = gpu.resolved.framebuffer();
            sceneTexture = gpu.resolved.colorTexture();
            edgeFilter = false; // done
        }
        passDone(passes.post);
    }

    // The interface of every overlay source, in system order.
    gpu.overlayList.clear();
    gpu.overlayList.screenSize = outSize;
    engine.forEachSystem([&](EngineSystem& system) {
        if (auto* source = dynamic_cast<OverlaySource*>(&system)) {
            gpu.sourceList.clear();
            gpu.sourceList.screenSize = outSize;
            source->buildOverlay(gpu.sourceList);
            gpu.overlayList.quads.insert(gpu.overlayList.quads.end(), gpu.sourceList.quads.begin(),
                                         gpu.sourceList.quads.end());
        }
    });
    // With a 3D view the interface is kept as a layer and put on by the final copy; motion blur
    // keeps its frames for the next, so it has the interface drawn over its result instead.
    const bool layered = camera && !blur;
    GLuint overlayTexture = 0;
    if (layered) {
        // Speed lines go into the 3D view's picture, under the interface as before.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, sceneSize.x, sceneSize.y);
        gpu.speedLines.draw(effects_, float(engine.time().time()), outSize, stats_);
        overlayTexture = gpu.overlayLayer.update(gpu.overlayList, outSize, gpu.overlay, gpu.cache, stats_);
        stats_.overlayPixelsRedrawn = gpu.overlayLayer.lastRedrawnPixels();
    } else {
        gpu.overlayLayer.release();
    }
    passDone(passes.overlay);

    if (blur || nitro) {
        RenderTarget& target = gpu.history[gpu.historyIndex];
        if (blur) {
            target.ensure(outSize, false);
            target.bind();
        } else {
            bindFrame();
        }
        RenderTarget& previous = gpu.history[1 - gpu.historyIndex];
        GLuint history = blur && gpu.historyValid && previous.size() == outSize ? previous.colorTexture() : 0;
        gpu.post.draw(sceneTexture, sceneSize, history, std::clamp(effects_.motionBlurAmount, 0.0f, 0.95f),
                      nitro ? std::clamp(effects_.nitroIntensity, 0.0f, 1.0f) : 0.0f,
                      float(engine.time().unscaledTime()), float(outSize.x) / float(outSize.y), edgeFilter,
                      overlayTexture, gpu.emptyVao);
        ++stats_.drawCalls;
        if (blur) {
            blitColor(target.framebuffer(), outSize, frameFbo, outSize);
            gpu.historyIndex = 1 - gpu.historyIndex;
        }
        gpu.historyValid = blur;
    } else if (camera) {
        bindFrame();
        gpu.post.copyWithOverlay(sceneTexture, sceneSize, edgeFilter, overlayTexture, outSize,
                                 gpu.overlayLayer.coveredAreas(), gpu.overlayLayer.clearAreas());
        ++stats_.drawCalls;
        ++stats_.triangles;
        gpu.historyValid = false;
    } else {
        bindFrame();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gpu.historyValid = false;
    }

    passDone(passes.post);
    if (!blur) {
        gpu.history[0].release(); // motion blur's frames are kept only while it runs
        gpu.history[1].release();
    }
    if (!layered) {
        bindFrame();
        if (camera)
            gpu.speedLines.draw(effects_, float(engine.time().time()), outSize, stats_);
        gpu.overlay.draw(gpu.overlayList, outSize, gpu.cache, stats_);
    } else if (size_t live = gpu.overlayLayer.liveFrom(); live < gpu.overlayList.quads.size()) {
        bindFrame(); // what changes all the time goes over the frame as it is
        gpu.sourceList.quads.assign(gpu.overlayList.quads.begin() + std::ptrdiff_t(live),
                                    gpu.overlayList.quads.end());
        gpu.overlay.draw(gpu.sourceList, outSize, gpu.cache, stats_);
    }
    passDone(passes.overlay);
    gpu.frameValid = !toWindow;

    if (!toWindow && !window_->hidden())
        blitColor(gpu.output.framebuffer(), outSize, 0, window_->drawableSize());
    glBindVertexArray(0);
    passDone(passes.present);
}

bool RenderSystem::hasFrame() const {
    return holder_ && holder_->gpu && holder_->gpu->frameValid;
}

Image RenderSystem::readFrame() {
    Image image;
    if (!hasFrame())
        return image;
    window_->makeCurrent();
    Gpu& gpu = *holder_->gpu;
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
