/*
 * Draws the scene as a mirror plane reflects it into a texture, then lays that texture over the
 * mirror surfaces by screen position. Both halves share `active_` and `target_`: render picks the
 * plane, derives the mirrored view, gathers and draws what it sees, and blendOverMirrors reads the
 * result. They must run in that order within a frame and with the same camera, or the picture no
 * longer lines up. Planes are held as a unit normal and an offset, positive on the side the normal
 * points to.
 */
#include "platform/render/PlanarReflection.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/LiveList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyPass.h"

namespace skyramp {

namespace {

// vDepth is the distance along the camera's forward direction, not the straight line to the
// camera, so fog sets in at flat layers across the view.
const char* const kBlendVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uFogPlane;
out float vDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vDepth = dot(uFogPlane.xyz, world.xyz) + uFogPlane.w;
    gl_Position = uViewProjection * world;
}
)";

// Alpha decides how much of the picture replaces the surface already drawn. With fog from 100 to
// 300, a fragment at depth 200 has fog 0.5, so a mirror of 0.6 blends at alpha 0.3.
const char* const kBlendFragment = R"(
in float vDepth;
out vec4 fragColor;
uniform sampler2D uReflection;
uniform vec2 uTargetSize;
uniform float uMirror;
uniform vec2 uFog; // start distance, 1 / (end - start)
void main() {
    // The mirrored view was drawn with the same projection, so a pixel of the mirror finds
    // what it reflects at its own place on the screen.
    vec3 reflected = texture(uReflection, gl_FragCoord.xy / uTargetSize).rgb;
    float fog = clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(reflected, uMirror * (1.0 - fog));
}
)";

bool isMirror(const DrawItem& item) {
    const Material& m = *item.renderer->material;
    return m.mirror > 0.0f && !m.transparent && m.shading != Material::Shading::Sky;
}

// The mirror's plane in the world: through the top of its mesh's bounds, across its up axis.
glm::vec4 planeOf(const DrawItem& item) {
    const Bounds& b = item.renderer->mesh->bounds();
    const glm::vec3 top(b.center().x, b.max.y, b.center().z);
    const glm::vec3 point = glm::vec3(item.model * glm::vec4(top, 1.0f));
    // The inverse transpose keeps the normal square to the surface when the object is scaled
    // unevenly.
    const glm::vec3 normal =
        glm::normalize(glm::transpose(glm::inverse(glm::mat3(item.model))) * glm::vec3(0, 1, 0));
    return glm::vec4(normal, -glm::dot(normal, point));
}

// Matrix form of p - 2(dot(n, p) + d)n; n must have unit length. For a floor at height 2, n is (0,
// 1, 0) and d is -2, so y becomes 4 - y and a point at 5 lands at -1.
glm::mat4 reflection(glm::vec3 n, float d) {
    glm::mat4 r(1.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            r[col][row] -= 2.0f * n[row] * n[col];
    r[3] = glm::vec4(-2.0f * d * n, 1.0f);
    return r;
}

// Moves the projection's near plane onto `clipPlane` (in view space, the kept side positive),
// keeping the rest of the frustum: nothing behind the mirror is drawn into its picture.
glm::mat4 obliqueNearPlane(glm::mat4 p, glm::vec4 clipPlane) {
    const glm::vec4 inClip = glm::transpose(glm::inverse(p)) * clipPlane;
    // Only the signs of the clip-space plane matter here: they choose the far corner of the
    // frustum that lies furthest on the kept side, which is then taken back to view space.
    const glm::vec4 corner = glm::inverse(p) * glm::vec4(inClip.x < 0.0f ? -1.0f : 1.0f,
                                                         inClip.y < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f);
    const float along = glm::dot(clipPlane, corner);
    // A plane through that corner would mean dividing by almost zero, so the projection is
    // returned unclipped.
    if (std::abs(along) < 1e-8f)
        return p;
    // Scaled this way, the plane gives 2 at the corner, where clip w is 1. The new depth row then
    // yields 2 - 1 = 1 there, still on the far plane, while points on the mirror get -w, the near
    // plane.
    const glm::vec4 c = clipPlane * (2.0f / along);
    for (int col = 0; col < 4; ++col)
        p[col][2] = c[col] - p[col][3];
    return p;
}

} // namespace

float PlanarReflection::scaleFor(int qualityLevel) {
    return qualityLevel <= 0 ? 0.0f : qualityLevel == 1 ? 0.35f : 0.5f;
}

bool PlanarReflection::build(std::string& error) {
    if (!blend_.build(kBlendVertex, kBlendFragment, error))
        return false;
    blend_.use();
    blend_.set("uReflection", 0);
    return true;
}

FrameView PlanarReflection::mirroredView(const FrameView& view, glm::vec3 n, float d) {
    FrameView m = view;
    const glm::mat4 r = reflection(n, d);
    const glm::mat3 turn(r);
    // World points are reflected first and then seen by the unchanged camera, which is what puts
    // each reflection at the same screen position as the mirror pixel showing it.
    m.view = view.view * r;
    m.cameraPosition = glm::vec3(r * glm::vec4(view.cameraPosition, 1.0f));
    m.cameraForward = turn * view.cameraForward;
    m.cameraRight = turn * view.cameraRight;
    m.cameraUp = turn * view.cameraUp;
    // A hair above the mirror, so the mirror's own surface and what stands on it do not flicker.
    const glm::vec4 keep(n, d - 0.01f);
    // The plane goes to view space through the mirrored view matrix, so m.view has to be set
    // before this.
    m.projection = obliqueNearPlane(view.projection, glm::transpose(glm::inverse(m.view)) * keep);
    m.viewProjection = m.projection * m.view;
    m.frustum = Frustum::fromMatrix(m.viewProjection);
    m.shadows = false; // the picture is small and soft; shadows would cost more than they show
    return m;
}

void PlanarReflection::render(const Engine& engine, const std::vector<DrawItem>& visible,
                              const FrameView& view, glm::ivec2 sceneSize, float scale, const Material* sky,
                              MeshPass& meshes, SkyPass& skyPass, GpuCache& cache, GLuint emptyVao,
                              RenderStats& stats) {
    // Cleared before any early return, so a frame without a mirror cannot blend the picture of an
    // earlier one.
    active_ = false;
    if (scale <= 0.0f)
        return;
    const DrawItem* nearest = nullptr;
    glm::vec4 plane(0.0f);
    for (const DrawItem& item : visible) {
        if (!isMirror(item) || (nearest && item.distance >= nearest->distance))
            continue;
        const glm::vec4 p = planeOf(item);
        // The signed distance from the plane to the camera; a camera exactly in the plane counts
        // as behind it.
        if (glm::dot(glm::vec3(p), view.cameraPosition) + p.w <= 0.0f)
            continue; // seen from behind
        nearest = &item;
        plane = p;
    }
    if (!nearest)
        return;
    active_ = true;
    const FrameView mirrored = mirroredView(view, glm::vec3(plane), plane.w);

    items_.clear();
    // Goes through the live renderers instead of `visible`, since a mirror can show objects
    // outside the camera's own view.
    for (MeshRenderer* r : LiveList<MeshRenderer>::items()) {
        if (&r->engine() != &engine || !r->mesh || !r->material || r->mesh->empty())
            continue;
        // Leaves out every material with a mirror amount, not just the chosen mirror, so no mirror
        // appears inside the picture.
        if (r->material->mirror > 0.0f || r->material->transparent || !r->drawnInView)
            continue;
        DrawItem item = drawItemFor(*r, mirrored.cameraPosition);
        // Tests the near edge of the bounding sphere: at distance 252 with radius 5 and a reach of
        // 250, the object is still kept.
        if (item.distance - item.radius < mirrored.farDistance &&
            mirrored.frustum.intersectsSphere(item.centre, item.radius))
            items_.push_back(item);
    }
    std::sort(items_.begin(), items_.end(), [](auto& a, auto& b) { return a.distance < b.distance; });

    // Adding 0.5 rounds to the nearest pixel: 1366x768 at 0.35 becomes 478x269. The lower bound of
    // 1 keeps a tiny view from asking for an empty texture.
    target_.ensure(glm::max(glm::ivec2(1), glm::ivec2(glm::vec2(sceneSize) * scale + 0.5f)), true);
    target_.bind();
    glClearColor(view.fogColor.r, view.fogColor.g, view.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CCW); // a mirror turns the winding of every face round
    meshes.drawSurfaces(items_, false, mirrored, 0, cache, stats);
    if (sky) {
        FrameView skyView = mirrored;
        skyView.projection = view.projection; // the sky needs the plain lens, not the clipped one
        skyPass.draw(*sky, skyView, emptyVao);
        ++stats.drawCalls;
    }
    // Clockwise is the front face outside this picture, and the culling in blendOverMirrors
    // depends on it being restored.
    glFrontFace(GL_CW);
}

void PlanarReflection::blendOverMirrors(const std::vector<DrawItem>& visible, const FrameView& view,
                                        glm::ivec2 sceneSize, GpuCache& cache, RenderStats& stats) {
    if (!active_)
        return;
    blend_.use();
    blend_.set("uViewProjection", view.viewProjection);
    blend_.set("uFogPlane",
               glm::vec4(view.cameraForward, -glm::dot(view.cameraForward, view.cameraPosition)));
    // The fog range is held to at least 1, so equal start and end distances do not divide by zero.
    blend_.set("uFog", glm::vec2(view.fogStart, 1.0f / std::max(1.0f, view.fogEnd - view.fogStart)));
    // This is the size of the target being drawn to, not of the smaller reflection texture;
    // dividing by it gives 0 to 1 coordinates that stretch the picture over the view.
    blend_.set("uTargetSize", glm::vec2(sceneSize));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.colorTexture());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The mirrors were already drawn at this same depth. Pulling them slightly nearer lets them
    // pass the depth test against themselves, while objects in front still hide them.
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_BLEND);
    // Only colour is blended; the zero and one factors leave the target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_CULL_FACE);
    for (const DrawItem& item : visible) {
        if (!isMirror(item))
            continue;
        const GpuCache::GpuMesh& mesh = cache.mesh(item.renderer->mesh);
        blend_.set("uModel", item.model);
        blend_.set("uMirror", std::clamp(item.renderer->material->mirror, 0.0f, 1.0f));
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, indexCountOf(item, mesh.indexCount), GL_UNSIGNED_INT,
                       indexOffsetOf(item));
        ++stats.drawCalls;
        stats.triangles += indexCountOf(item, mesh.indexCount) / 3;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Depth writes must come back on, because glClear obeys this mask too. The depth test and its
    // LEQUAL function stay set.
    glDepthMask(GL_TRUE);
}

} // namespace skyramp
