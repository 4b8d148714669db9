#include "platform/render/OverlayPass.h"

#include <cmath>

#include "platform/render/ShaderSources.h"

namespace skyramp {

namespace {
constexpr int kFloatsPerVertex = 8; // position 2, uv 2, colour 4
}

OverlayPass::~OverlayPass() {
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
}

bool OverlayPass::build(std::string& error) {
    if (!program_.build(shaders::kOverlayVertex, shaders::kOverlayFragment, error) ||
        !flat_.build(shaders::kOverlayVertex, shaders::kOverlayFlatFragment, error))
        return false;
    program_.use();
    program_.set("uTexture", 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void OverlayPass::draw(const OverlayList& list, glm::ivec2 targetSize, GpuCache& cache, RenderStats& stats) {
    if (list.quads.empty())
        return;
    for (GlProgram* p : {&flat_, &program_}) {
        p->use();
        p->set("uScreen", glm::vec2(targetSize));
    }
    GlProgram* current = &program_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);

    // Build every vertex once, then draw runs of quads that share a texture.
    vertices_.clear();
    for (const OverlayQuad& q : list.quads) {
        glm::vec2 centre = (q.min + q.max) * 0.5f, half = (q.max - q.min) * 0.5f;
        // Clockwise on screen with y down is a positive angle.
        float a = glm::radians(q.rotationDegrees), cs = std::cos(a), sn = std::sin(a);
        const glm::vec2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
            glm::vec2 o = corner[k] * half;
            glm::vec2 p = centre + glm::vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs);
            vertices_.insert(vertices_.end(),
                             {p.x, p.y, uv[k].x, uv[k].y, q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    size_t start = 0;
    while (start < list.quads.size()) {
        const Image* image = list.quads[start].image.get();
        size_t end = start + 1;
        while (end < list.quads.size() && list.quads[end].image.get() == image)
            ++end;
        GLuint texture = cache.texture(list.quads[start].image);
        // A missing (or empty) image samples as white: the colour alone is the same picture.
        GlProgram* wanted = texture == cache.whiteTexture() ? &flat_ : &program_;
        if (wanted != current) {
            current = wanted;
            current->use();
        }
        if (current == &program_)
            glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, GLint(start * 6), GLsizei((end - start) * 6));
        ++stats.drawCalls;
        stats.triangles += int64_t(end - start) * 2;
        start = end;
    }
    glDisable(GL_BLEND);
}

} // namespace skyramp
