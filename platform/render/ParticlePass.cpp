#include "platform/render/ParticlePass.h"

#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/render/ShaderSources.h"

namespace skyramp {

namespace {
constexpr int kFloatsPerVertex = 11; // centre 3, corner 4, colour 4
}

ParticlePass::~ParticlePass() {
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
}

bool ParticlePass::build(std::string& error) {
    if (!program_.build(shaders::kParticleVertex, shaders::kParticleFragment, error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void ParticlePass::appendQuads(const ParticleSystem& system, const FrameView& view, std::vector<float>& out) {
    float shape = system.shape == ParticleSystem::Shape::Square ? 1.0f : 0.0f;
    // Two triangles per quad, corners turned by the particle's spin.
    static const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const auto& p : system.particles()) {
        if (!view.frustum.intersectsSphere(p.position, system.sizeOf(p)))
            continue;
        float size = system.sizeOf(p) * 0.5f;
        glm::vec4 c = system.colorOf(p);
        float cs = std::cos(p.angle), sn = std::sin(p.angle);
        for (const auto& k : corners) {
            float x = k[0] * cs - k[1] * sn, y = k[0] * sn + k[1] * cs;
            // The shape test in the shader uses the unturned corner.
            out.insert(out.end(),
                       {p.position.x, p.position.y, p.position.z, x, y, size, shape, c.r, c.g, c.b, c.a});
            if (shape == 0.0f) {
                float* v = &out[out.size() - kFloatsPerVertex];
                v[3] = k[0];
                v[4] = k[1];
            }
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
    program_.set("uCameraRight", view.cameraRight);
    program_.set("uCameraUp", view.cameraUp);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (auto* batch : {&alpha_, &additive_}) {
        if (batch->empty())
            continue;
        if (batch == &alpha_)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch->size() * sizeof(float)), batch->data(),
                     GL_STREAM_DRAW);
        GLsizei vertices = GLsizei(batch->size() / kFloatsPerVertex);
        glDrawArrays(GL_TRIANGLES, 0, vertices);
        ++stats.drawCalls;
        stats.triangles += vertices / 3;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace skyramp
