/*
 * Gathers the visible quads of the engine's marks into one list of triangles, then draws that list
 * with depth tested but not written. Opacity is worked out on the CPU for each quad and travels in
 * the vertex colour, so marks of different colours and ages share the same draw. build must
 * succeed before draw is called.
 */
#include "platform/render/GroundMarkPass.h"

#include "platform/engine/Component.h"
#include "platform/render/GroundMarks.h"
#include "platform/render/LiveList.h"

namespace skyramp {

namespace {

constexpr int kFloatsPerVertex = 8; // position 3, across 1, colour 4

const char* const kMarkVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aAcross; // -1 .. 1 over the mark's width
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out float vAcross;
out vec4 vColor;
void main() {
    vAcross = aAcross;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Soft edges and the tread's ribs along the mark.
const char* const kMarkFragment = R"(
in float vAcross;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.55, 1.0, abs(vAcross));
    float ribs = 0.8 + 0.2 * sin(vAcross * 14.0);
    fragColor = vec4(vColor.rgb, vColor.a * edge * ribs);
}
)";

} // namespace

bool GroundMarkPass::build(std::string& error) {
    if (!program_.build(kMarkVertex, kMarkFragment, error))
        return false;
    // The attribute sizes follow the shader's locations 0 to 2 and the order in which draw appends
    // the floats; all three must change together, along with kFloatsPerVertex.
    stream_.build({3, 1, 4});
    return true;
}

void GroundMarkPass::draw(Engine& engine, const FrameView& view, RenderStats& stats) {
    vertices_.clear();
    // Corner order of a quad: start left, start right, end right, end left.
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    // Indexed by corner like q.corners: -1 on the left edge and 1 on the right, which the fragment
    // shader turns into soft sides.
    static const float across[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    for (const GroundMarks* marks : LiveList<GroundMarks>::items()) {
        if (&marks->engine() != &engine)
            continue;
        for (const GroundMarks::Quad& q : marks->quads()) {
            const float alpha = marks->opacityOf(q);
            // Culling uses a sphere on the diagonal from start left to end right: a 0.3 by 0.4
            // quad has a diagonal of 0.5 and so a radius of 0.25.
            const glm::vec3 centre = (q.corners[0] + q.corners[2]) * 0.5f;
            if (alpha <= 0.003f || !view.frustum.intersectsSphere(centre, glm::length(q.corners[2] - centre)))
                continue;
            for (int i : order) {
                const glm::vec3& p = q.corners[size_t(i)];
                vertices_.insert(vertices_.end(), {p.x, p.y, p.z, across[i], marks->color.r, marks->color.g,
                                                   marks->color.b, alpha});
            }
        }
    }
    if (vertices_.empty())
        return;
    program_.use();
    program_.set("uViewProjection", view.viewProjection);
    stream_.upload(vertices_);
    glEnable(GL_DEPTH_TEST);
    // Overlapping marks blend with each other instead of hiding one another, and later draws are
    // not blocked by them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the marks towards the viewer in depth, so they win against the surface
    // they lie on.
    glPolygonOffset(-1.0f, -2.0f);
    glEnable(GL_BLEND);
    // The last two factors keep the target's own alpha unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    const GLsizei count = GLsizei(vertices_.size() / kFloatsPerVertex);
    glDrawArrays(GL_TRIANGLES, 0, count);
    ++stats.drawCalls;
    stats.triangles += count / 3;
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

} // namespace skyramp
