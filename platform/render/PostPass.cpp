/*
 * Turns the 3D view's picture into output, either with effects through one full-screen triangle or
 * as a plain copy through pixel rectangles. Both kinds of program exist in four variants, picked
 * by edge filter and overlay, and build must succeed before any drawing. The samplers are fixed
 * there to unit 0 for the scene, 1 for the history and 2 for the overlay, so each path binds its
 * textures to match. copy and copyWithOverlay share drawAreas, which expects those textures to be
 * bound already.
 */
#include "platform/render/PostPass.h"

#include "platform/render/ShaderSources.h"

namespace skyramp {

namespace {

void drawFullScreen(GLuint emptyVao) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The draw feeds no vertex attributes, but core-profile GL still needs a vertex array bound.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace

bool PostPass::build(std::string& error) {
    for (int filtered = 0; filtered < 2; ++filtered)
        for (int layered = 0; layered < 2; ++layered) {
            std::string defines = std::string(filtered ? "#define EDGE_FILTER 1\n" : "") +
                                  (layered ? "#define OVERLAY_LAYER 1\n" : "");
            std::string prefix = std::string(shaders::kOverlayLayer) + (filtered ? shaders::kEdgeFilter : "");
            std::string copy = prefix + shaders::kCopyFragment, effects = prefix + shaders::kPostFragment;
            GlProgram &c = copy_[filtered][layered], &e = effects_[filtered][layered];
            // The first variant that fails ends the build, with its message left in `error`.
            if (!c.build(shaders::kAreaVertex, copy.c_str(), error, defines) ||
                !e.build(shaders::kFullScreenVertex, effects.c_str(), error, defines))
                return false;
            c.use();
            c.set("uScene", 0);
            if (layered)
                c.set("uOverlay", 2);
            e.use();
            e.set("uScene", 0);
            e.set("uHistory", 1);
            if (layered)
                e.set("uOverlay", 2);
        }
    // Two floats per vertex, the x and y that drawAreas writes.
    areas_.build({2});
    return true;
}

namespace {
void bindOverlay(GLuint overlay) {
    if (!overlay)
        return;
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, overlay);
}
} // namespace

void PostPass::draw(GLuint scene, glm::ivec2 sceneSize, GLuint history, float blur, float nitro, float time,
                    float aspect, bool edgeFilter, GLuint overlay, GLuint emptyVao) {
    GlProgram& p = effects_[edgeFilter ? 1 : 0][overlay ? 1 : 0];
    p.use();
    // Without a history there is nothing to blend with, so blur is forced to 0 and the scene is
    // bound in the history's place below.
    p.set("uBlur", history ? blur : 0.0f);
    p.set("uNitro", nitro);
    p.set("uTime", time);
    p.set("uAspect", aspect);
    if (edgeFilter)
        p.set("uSceneTexel", 1.0f / glm::vec2(glm::max(sceneSize, glm::ivec2(1))));
    bindOverlay(overlay);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, history ? history : scene);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    drawFullScreen(emptyVao);
}

int PostPass::drawAreas(GlProgram& program, glm::ivec2 targetSize, const std::vector<PixelArea>& areas,
                        glm::ivec2 pictureSize, bool edgeFilter) {
    if (areas.empty())
        return 0;
    program.use();
    if (edgeFilter)
        program.set("uSceneTexel", 1.0f / glm::vec2(glm::max(pictureSize, glm::ivec2(1))));
    vertices_.clear();
    const glm::vec2 size(glm::max(targetSize, glm::ivec2(1)));
    // In a 100x50 target, the area from (0, 0) to (50, 10) gives lo (-1, 0.6) and hi (0, 1), the
    // left half of the top fifth.
    for (const PixelArea& a : areas) {
        // Rows count from the top here and from the bottom in GL.
        const glm::vec2 lo = glm::vec2(a.min.x, size.y - float(a.max.y)) / size * 2.0f - 1.0f;
        const glm::vec2 hi = glm::vec2(a.max.x, size.y - float(a.min.y)) / size * 2.0f - 1.0f;
        // Two triangles sharing the diagonal from lo to hi, so 12 floats per area; all areas go
        // out in a single draw.
        vertices_.insert(vertices_.end(),
                         {lo.x, lo.y, hi.x, lo.y, hi.x, hi.y, lo.x, lo.y, hi.x, hi.y, lo.x, hi.y});
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    areas_.upload(vertices_);
    glDrawArrays(GL_TRIANGLES, 0, areas_.vertexCount(vertices_.size()));
    return 1;
}

void PostPass::copy(GLuint picture, glm::ivec2 pictureSize, bool edgeFilter) {
    // One area covering the whole target, whatever its size (areas are measured in a 1x1 target).
    copyWithOverlay(picture, pictureSize, edgeFilter, 0, glm::ivec2(1), {},
                    {PixelArea{glm::ivec2(0), glm::ivec2(1)}});
}

// With no overlay, `covered` is not drawn at all, so `clear` must then span the whole target, as
// copy arranges. Both draws read the same picture, so it is bound once.
int PostPass::copyWithOverlay(GLuint picture, glm::ivec2 pictureSize, bool edgeFilter, GLuint overlay,
                              glm::ivec2 targetSize, const std::vector<PixelArea>& covered,
                              const std::vector<PixelArea>& clear) {
    const int f = edgeFilter ? 1 : 0;
    bindOverlay(overlay);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    int draws = drawAreas(copy_[f][0], targetSize, clear, pictureSize, edgeFilter);
    if (overlay)
        draws += drawAreas(copy_[f][1], targetSize, covered, pictureSize, edgeFilter);
    return draws;
}

} // namespace skyramp
