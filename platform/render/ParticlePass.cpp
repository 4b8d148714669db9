/*
 * Builds quads for the live particles on the CPU and draws them in at most two batches. draw()
 * lets appendQuads() add each system to the alpha or the additive array by its blend mode, then
 * uploads and draws the arrays that are not empty. Both go through the same stream, so each upload
 * is drawn before the next. Particles are not sorted by depth; they keep the order of systems and
 * particles.
 */
#include "platform/render/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/render/ShaderSources.h"

namespace skyramp {

namespace {
// Must match both the layout given in build() and the values appendQuads() inserts, as draw()
// divides by it to count vertices.
constexpr int kFloatsPerVertex = 10; // corner position 3, corner and shape 3, colour 4

// The shape travels with each vertex instead of in a uniform, so systems of different shapes can
// share a draw.
float shapeCode(ParticleSystem::Shape shape) {
    switch (shape) {
    case ParticleSystem::Shape::Soft:
        return 0.0f;
    case ParticleSystem::Shape::Square:
        return 1.0f;
    case ParticleSystem::Shape::Star:
        return 2.0f;
    case ParticleSystem::Shape::Streak:
        return 3.0f;
    }
    return 0.0f;
}
} // namespace

bool ParticlePass::build(std::string& error) {
    if (!program_.build(shaders::kParticleVertex, shaders::kParticleFragment, error))
        return false;
    stream_.build({3, 3, 4});
    return true;
}

void ParticlePass::appendQuads(const ParticleSystem& system, const FrameView& view, std::vector<float>& out) {
    const float shape = shapeCode(system.shape);
    const bool streak = system.shape == ParticleSystem::Shape::Streak;
    // Two triangles per quad.
    static const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const auto& p : system.particles()) {
        // Halved because the corners run from -1 to 1 around the centre.
        const float size = system.sizeOf(p) * 0.5f;
        glm::vec3 axisX, axisY;
        float reach = size;
        if (streak) {
            // Along its flight as seen from the camera, as long as a moment of that flight.
            glm::vec3 toCamera = glm::normalize(view.cameraPosition - p.position);
            // Takes out the part of the velocity that points at the camera, leaving the direction
            // seen on screen. A particle flying straight at the camera has none, so the camera's
            // right axis stands in.
            glm::vec3 along = p.velocity - toCamera * glm::dot(p.velocity, toCamera);
            float length = glm::length(along);
            along = length > 1e-4f ? along / length : view.cameraRight;
            // The length uses the full speed, not the part seen on screen: 20 metres per second
            // over 0.04 seconds gives 0.8 metres, so half is 0.4. A slow spark is still at least
            // as long as its size.
            float half = std::max(size, glm::length(p.velocity) * system.streakSeconds * 0.5f);
            axisX = along * half;
            // A streak is half as wide as the particle's size.
            axisY = glm::normalize(glm::cross(along, toCamera)) * size * 0.5f;
            reach = half;
        } else {
            // Camera-facing, turned by the particle's spin.
            float cs = std::cos(p.angle), sn = std::sin(p.angle);
            axisX = (view.cameraRight * cs + view.cameraUp * sn) * size;
            axisY = (view.cameraUp * cs - view.cameraRight * sn) * size;
        }
        // For a streak the sphere takes in half its length, so a long spark stays while its centre
        // is just off screen.
        if (!view.frustum.intersectsSphere(p.position, reach))
            continue;
        const glm::vec4 c = system.colorOf(p);
        for (const auto& k : corners) {
            glm::vec3 at = p.position + axisX * k[0] + axisY * k[1];
            out.insert(out.end(), {at.x, at.y, at.z, k[0], k[1], shape, c.r, c.g, c.b, c.a});
        }
    }
}

void ParticlePass::draw(const std::vector<const ParticleSystem*>& systems, const FrameView& view,
                        RenderStats& stats) {
    alpha_.clear();
    additive_.clear();
    for (const ParticleSystem* s : systems)
        appendQuads(*s, view, s->blend == ParticleSystem::Blend::Additive ? additive_ : alpha_);
    if (alpha_.empty() && additive_.empty())
        return;
    program_.use();
    program_.set("uViewProjection", view.viewProjection);
    glEnable(GL_DEPTH_TEST);
    // Solid things still hide particles, but particles do not hide one another, which would show
    // as cut quads without sorting.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Additive light goes on last, so alpha-blended smoke or dust does not dim it. Its blend
    // factors leave the target's alpha as it was.
    for (auto* batch : {&alpha_, &additive_}) {
        if (batch->empty())
            continue;
        if (batch == &alpha_)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        stream_.upload(*batch);
        // 600 floats are 60 vertices, or 10 particles.
        GLsizei vertices = GLsizei(batch->size() / kFloatsPerVertex);
        glDrawArrays(GL_TRIANGLES, 0, vertices);
        ++stats.drawCalls;
        stats.triangles += vertices / 3;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace skyramp
